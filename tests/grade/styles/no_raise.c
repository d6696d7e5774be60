/* wortel met bisectie op [0, wortelsq] */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm, eps = 0.0001f;
    int vast;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xl = 0;
    xr = wortelsq;            /* de wortel ligt tussen 0 en het getal */
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        vast = (xm == xl || xm == xr);
        if ((double)fl * fm <= 0.0)
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        if (vast)
            break;
    }
    printf(" wortel = %f  onzekerheid = %f \n", (float)(((double)xr + xl) / 2.0),
           (float)(((double)xr - xl) / 2.0));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
