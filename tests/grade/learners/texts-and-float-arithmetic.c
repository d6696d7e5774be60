/* Two mistakes at once: the trace line without its leading blank, and float arithmetic. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl = 0, xr, xm, fl, fm, eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xr = wortelsq < 1 ? 1 : wortelsq;
    while (xr - xl > eps) {
        xm = (xl + xr) / 2;
        fl = xl * xl - wortelsq;
        fm = xm * xm - wortelsq;
        /* Zero counts as a sign change: for 4 the first midpoint is 2 and fm is 0, so xr lands on
           the root and stays there while xl closes in. */
        if (fl * fm <= 0) {
            if (xr == xm) break;
            xr = xm;
        } else {
            if (xl == xm) break;
            xl = xm;
        }
        printf("xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    /* The first call takes the newline scanf leaves after the number; the second waits for enter. */
    getchar();
    getchar();
    return 0;
}
