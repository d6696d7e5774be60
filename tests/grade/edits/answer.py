# Bisectie voor x^2 - wortelsq = 0, met 32-bit floats zoals het C-programma.
# Python rekent in double; f32() rondt elk opgeslagen resultaat af naar float.
import struct
import sys


def f32(x):
    """x afgerond naar de dichtstbijzijnde 32-bit float"""
    return struct.unpack("f", struct.pack("f", x))[0]


print(" geef de wortelsq  ")
sys.stdout.flush()
wortelsq = f32(float(sys.stdin.readline()))  # neemt ook de enter na het getal mee
print(" we lossen op: x^2 - %f =0  " % wortelsq)

eps = f32(0.0001)
xl = f32(0.0)
xr = wortelsq
if wortelsq < 1:
    xr = f32(1.0)

while xr - xl > eps:           # verschil van twee floats: exact in double
    xm = f32((xl + xr) / 2.0)
    fl = f32(xl * xl - wortelsq)
    fm = f32(xm * xm - wortelsq)
    if fl * fm <= 0.0:
        vast = xm == xr        # het midden viel op de grens die schuift
        xr = xm
    else:
        vast = xm == xl
        xl = xm
    print(" xl xr %f %f" % (xl, xr))
    if vast:
        break

wortel = f32((xr + xl) / 2.0)
onzekerheid = f32((xr - xl) / 2.0)
print(" wortel = %f  onzekerheid = %f " % (wortel, onzekerheid))
print("type enter to continue", end="")
sys.stdout.flush()
sys.stdin.readline()           # wachten op enter
