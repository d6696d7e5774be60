/*
 * Reads a number and halves a bracket around its square root in plain float arithmetic, printing
 * both ends after each halving.
 */
#include <stdio.h>

int main()
{
    float wortelsq, xl, xr, xm, fl, fm;
    float eps = 0.0001;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1) xr = 1;

    while (1) {
        xm = (xl + xr) / 2;
        fl = xl * xl - wortelsq;
        fm = xm * xm - wortelsq;
        // A zero product counts as a sign change: for input 4, xm = 2 becomes xr.
        if (fl * fm <= 0) xr = xm;
        else xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        if (xr - xl <= eps) break;     // klaar
    }

    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    getchar(); getchar();
    return 0;
}
