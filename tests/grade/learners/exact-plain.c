/* A correct answer: every right-hand side widened to double, rounded when stored. */
#include <stdio.h>

int main()
{
    float wortelsq, xl, xr, xm, fl, fm, eps;
    float wortel, onzekerheid;
    char c;

    eps = 0.0001f;
    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0f;
    xr = wortelsq;
    if (xr < 1.0f)
        xr = 1.0f;
    while ((double)xr - (double)xl > eps) {
        xm = ((double)xl + (double)xr) / 2.0;
        fl = (double)xl * (double)xl - wortelsq;
        fm = (double)xm * (double)xm - wortelsq;
        /* A zero product counts as a sign change, so an xm exactly at the root becomes xr and
           stays inside the bracket. */
        if ((double)fl * (double)fm <= 0.0) {
            /* Floats from 1024 up lie at least 0.000122 apart, more than eps: once the ends are
               neighbours there, xm rounds to one of them, and without the break the same step
               would repeat forever. */
            if (xr == xm)
                break;
            xr = xm;
        } else {
            if (xl == xm)
                break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    wortel = ((double)xr + (double)xl) / 2.0;
    onzekerheid = ((double)xr - (double)xl) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, onzekerheid);
    printf("type enter to continue");
    c = getchar();
    c = getchar();
    return 0;
}
