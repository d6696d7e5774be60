# bisectie met een vast aantal stappen (30 is ruim genoeg)
# (Python rekent in double, dus geen afronding naar float)
import sys

print(" geef de wortelsq  ")
wortelsq = float(input())
print(" we lossen op: x^2 - %f =0  " % wortelsq)

xl, xr = 0.0, max(wortelsq, 1.0)
for i in range(30):
    xm = (xl + xr) / 2
    if (xl * xl - wortelsq) * (xm * xm - wortelsq) <= 0:
        xr = xm
    else:
        xl = xm
    print(" xl xr", xl, xr)

print(" wortel = %f  onzekerheid = %f " % ((xl + xr) / 2, (xr - xl) / 2))
print("type enter to continue", end="", flush=True)
sys.stdin.readline()
