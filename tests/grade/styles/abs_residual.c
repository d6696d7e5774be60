/* bisectie, stoppen als f(xm) klein genoeg is */
#include <math.h>
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fm, eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1)
        xr = 1;

    xm = (xl + xr) / 2;
    fm = (double)xm * xm - wortelsq;
    while (fabs(fm) > eps) {              /* nog niet dicht genoeg bij nul */
        float fl = (double)xl * xl - wortelsq;
        if ((double)fl * fm <= 0)
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        xm = (xl + xr) / 2;
        fm = (double)xm * xm - wortelsq;
    }

    printf(" wortel = %f  onzekerheid = %f \n", xm, (xr - xl) / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
