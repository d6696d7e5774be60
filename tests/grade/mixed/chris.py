# In Python, whose floats are doubles: the double-variables mistake.
def f(x, w):
    return x * x - w


print(" geef de wortelsq  ")
w = float(input())
print(f" we lossen op: x^2 - {w:f} =0  ")
xl, xr = 0.0, max(w, 1.0)
while xr - xl > 0.0001:
    xm = (xl + xr) / 2
    if f(xl, w) * f(xm, w) <= 0:
        if xm == xr:
            break
        xr = xm
    else:
        if xm == xl:
            break
        xl = xm
    print(f" xl xr {xl:f} {xr:f}")
print(f" wortel = {(xr + xl) / 2:f}  onzekerheid = {(xr - xl) / 2:f} ")
print("type enter to continue", end="", flush=True)
