#!/bin/sh
# Gijs: bisectie met awk (awk rekent alles in double)
# gebruik: ./gijs.sh, typ het getal en daarna enter
echo " geef de wortelsq  "
read wortelsq
awk -v c="$wortelsq" 'BEGIN {
    eps = 0.0001
    printf " we lossen op: x^2 - %f =0  \n", c
    xl = 0; xr = c
    if (c < 1) xr = 1
    while (xr - xl > eps) {
        xm = (xl + xr) / 2
        if ((xl * xl - c) * (xm * xm - c) <= 0) xr = xm; else xl = xm
        printf " xl xr %f %f\n", xl, xr
    }
    printf " wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2
}'
printf "type enter to continue"
read dummy
exit 0
