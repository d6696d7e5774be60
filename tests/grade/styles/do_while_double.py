# bisectie in Python (Python rekent in double)
eps = 0.0001

print(" geef de wortelsq  ")
wortelsq = float(input())
print(" we lossen op: x^2 - %f =0  " % wortelsq)


def f(x):
    return x * x - wortelsq


xl = 0.0
xr = wortelsq if wortelsq > 1 else 1.0
while True:                      # do ... while
    xm = (xl + xr) / 2
    if f(xl) * f(xm) <= 0:
        xr = xm
    else:
        xl = xm
    print(" xl xr %f %f" % (xl, xr))
    if abs(f(xm)) <= eps:
        break

print(" wortel = %f  onzekerheid = %f " % (xm, (xr - xl) / 2))
input("type enter to continue")
