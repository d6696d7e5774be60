# Femke: bisectie voor x^2 - wortelsq = 0
import sys

print(" geef de wortelsq  ")
sys.stdout.flush()
wortelsq = float(sys.stdin.readline())
print(" we lossen op: x^2 - %f =0  " % wortelsq)

eps = 0.0001
xl = 0.0
xr = wortelsq
if wortelsq < 1:
    xr = 1.0

while xr - xl > eps:
    xm = (xl + xr) / 2.0
    fl = xl * xl - wortelsq
    fm = xm * xm - wortelsq
    if fl * fm <= 0:
        xr = xm
    else:
        xl = xm
    print(" xl xr %f %f" % (xl, xr))

print(" wortel = %f  onzekerheid = %f " % ((xr + xl) / 2.0, (xr - xl) / 2.0))
print("type enter to continue", end="")
sys.stdout.flush()
sys.stdin.readline()
