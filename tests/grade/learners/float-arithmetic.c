/* Floats everywhere, and so every operation in float: the classic. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl = 0, xr, xm, fl, fm, eps = 0.0001f;
    char c;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xr = wortelsq;
    if (xr < 1) xr = 1;
    while (xr - xl > eps) {
        xm = (xl + xr) / 2;
        fl = xl * xl - wortelsq;
        /* Where float expressions are evaluated in float, the square is rounded before the
           subtraction: 4097 * 4097 is 16785409, which needs 25 bits and becomes 16785408, so for
           wortelsq 16785408 fm is 0 instead of 1. */
        fm = xm * xm - wortelsq;
        if (fl * fm <= 0) {
            if (xr == xm) break;
            xr = xm;
        } else {
            if (xl == xm) break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    c = getchar();
    c = getchar();
    return 0;
}
