/* opdracht wortel, Chris */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm, wortel, onzekerheid;
    float eps = 0.001;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1) xr = 1;
    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        if ((double)fl * fm <= 0.0) xr = xm;
        else xl = xm;
        printf(" xl xr %.4f %.4f\n", xl, xr);
    }
    wortel = ((double)xr + xl) / 2.0;
    onzekerheid = ((double)xr - xl) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, onzekerheid);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
