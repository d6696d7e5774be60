#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fm;
    float eps = 0.0001;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1)
        xr = 1;

    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fm = (double)xm * xm - wortelsq;
        int vast = (xm == xl || xm == xr);
        if (fm > 0)          /* xm is te groot */
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        if (vast)
            break;
    }

    printf(" wortel = %f  onzekerheid = %f \n", xr, (float)(((double)xr - xl) / 2.0));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
