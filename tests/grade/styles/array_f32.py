# Bisectie met echte 32-bit floats: een array('f') rondt af bij elke toekenning.
import sys
from array import array

v = array("f", [0.0] * 6)          # wortelsq, xl, xr, xm, fl, fm
WSQ, XL, XR, XM, FL, FM = range(6)
eps = array("f", [0.0001])[0]

print(" geef de wortelsq  ", flush=True)
v[WSQ] = float(sys.stdin.readline())
print(" we lossen op: x^2 - %f =0  " % v[WSQ])
v[XL] = 0.0
v[XR] = 1.0 if v[WSQ] < 1 else v[WSQ]
while v[XR] - v[XL] > eps:
    v[XM] = (v[XL] + v[XR]) / 2.0
    v[FL] = v[XL] * v[XL] - v[WSQ]
    v[FM] = v[XM] * v[XM] - v[WSQ]
    grens = XR if v[FL] * v[FM] <= 0.0 else XL
    vast = v[grens] == v[XM]
    v[grens] = v[XM]
    print(" xl xr %f %f" % (v[XL], v[XR]))
    if vast:
        break
print(" wortel = %f  onzekerheid = %f "
      % (array("f", [(v[XR] + v[XL]) / 2.0])[0], array("f", [(v[XR] - v[XL]) / 2.0])[0]))
print("type enter to continue", end="", flush=True)
sys.stdin.readline()
