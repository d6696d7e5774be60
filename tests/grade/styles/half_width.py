# bisectie: doorgaan tot de onzekerheid (de halve breedte) kleiner is dan eps
import struct
import sys


def flt(x):
    return struct.unpack("f", struct.pack("f", x))[0]


print(" geef de wortelsq  ")
sys.stdout.flush()
w = flt(float(sys.stdin.readline()))
print(" we lossen op: x^2 - %f =0  " % w)
eps = flt(1e-4)
a, b = 0.0, (w if w >= 1 else 1.0)
while (b - a) / 2 > eps:
    m = flt((a + b) / 2)
    vast = m in (a, b)
    if flt(a * a - w) * flt(m * m - w) <= 0:
        b = m
    else:
        a = m
    print(" xl xr %f %f" % (a, b))
    if vast:
        break
print(" wortel = %f  onzekerheid = %f " % (flt((a + b) / 2), flt((b - a) / 2)))
print("type enter to continue", end="")
sys.stdout.flush()
sys.stdin.readline()
