/* The sign change sought between xm and xr instead of between xl and xm. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fr, fm;
    const float eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0f;
    xr = wortelsq;
    /* The root of 0.25 is 0.5, above the input itself, so the right end starts at 1 or more. */
    if (xr < 1.0f)
        xr = 1.0f;
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fm = (double)xm * xm - wortelsq;
        fr = (double)xr * xr - wortelsq;
        if ((double)fm * fr < 0.0) {
            /* From 1024 up, neighbouring floats lie about 0.00012 apart, more than eps, so the
               midpoint ends up rounding onto an end; without this break the loop would never
               finish. */
            if (xl == xm)
                break;
            xl = xm;
        } else {
            if (xr == xm)
                break;
            xr = xm;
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
