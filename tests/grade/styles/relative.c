/* bisectie met een relatieve fout: stop als (xr - xl) / xr < eps */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm;
    const float eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xl = 0;
    xr = (wortelsq < 1) ? 1 : wortelsq;
    while (((double)xr - xl) / xr > eps) {     /* relatief, werkt voor grote en kleine getallen */
        xm = ((double)xl + xr) / 2.0;
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        if ((double)fl * fm <= 0.0)
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
