# A learner's answer in Python, whose floats are doubles: the double-variables mistake.
print(" geef de wortelsq  ")
wortelsq = float(input())
print(" we lossen op: x^2 - %f =0  " % wortelsq)
eps = 0.0001
xl = 0.0
xr = max(wortelsq, 1.0)
while xr - xl > eps:
    xm = (xl + xr) / 2
    fl = xl * xl - wortelsq
    fm = xm * xm - wortelsq
    if fl * fm <= 0:
        if xm == xr:
            break
        xr = xm
    else:
        if xm == xl:
            break
        xl = xm
    print(" xl xr %f %f" % (xl, xr))
print(" wortel = %f  onzekerheid = %f " % ((xr + xl) / 2, (xr - xl) / 2))
print("type enter to continue", end="", flush=True)
try:
    input()
except EOFError:
    pass
