/* f(xl) is negative, so only the sign of f(xm) is tested. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fm, wortel, onzekerheid;
    float eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0f;
    /* A NaN fails this comparison and stays in xr; the loop test is then false too, so no step
       runs. */
    xr = (wortelsq < 1.0f) ? 1.0f : wortelsq;
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fm = (double)xm * xm - wortelsq;
        /* For 2, xm = 1 gives fm = -1 and moves xl; then xm = 1.5 gives 0.25 and moves xr. An fm
           of 0 also moves xr, which keeps the root in the bracket. */
        if (fm < 0) {
            if (xl == xm) break;
            xl = xm;
        } else {
            if (xr == xm) break;
            xr = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    wortel = ((double)xr + xl) / 2.0;
    onzekerheid = ((double)xr - xl) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, onzekerheid);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
