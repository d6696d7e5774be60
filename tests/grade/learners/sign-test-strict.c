/* The root in (xl, xm) when f changes sign there: tested with < 0, so a zero product moves xl. */
#include <stdio.h>

int main()
{
    float wortelsq, xl = 0.0f, xr, xm, fl, fm;
    float eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xr = wortelsq;
    if (wortelsq < 1.0f) xr = 1.0f;
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        if ((double)fl * fm < 0.0) {
            if (xr == xm) break;
            xr = xm;
        } else {
            if (xl == xm) break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (float)(((double)xr + xl) / 2.0),
           (float)(((double)xr - xl) / 2.0));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
