/* The bracket [0, wortelsq], also for numbers below 1. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm, eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0f;
    xr = wortelsq;
    /* With 0 typed the bracket is [0, 0], so no step is printed and the result line comes next. */
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        if ((double)fl * fm <= 0.0) {
            if (xm == xr) break;
            xr = xm;
        } else {
            if (xm == xl) break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    /* The casts round as storing in a float would: between 1024 and the next float the midpoint
       would print as 1024.000061, but rounded it prints 1024.000000. */
    printf(" wortel = %f  onzekerheid = %f \n", (float)(((double)xr + xl) / 2.0),
           (float)(((double)xr - xl) / 2.0));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
