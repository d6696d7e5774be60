# Does not run: Python stops at the syntax error and says so on its standard error.
print(" geef de wortelsq  ")
wortelsq = float(input()
print(" we lossen op: x^2 - %f =0  " % wortelsq)
