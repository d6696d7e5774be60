/* bisectie: eerst nagaan of er een tekenwissel is */
#include <stdio.h>

float f(float x, float c) { return (double)x * x - c; }

int main(void)
{
    float c, xl, xr, xm, eps = 0.0001f;
    int vast;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &c);
    printf(" we lossen op: x^2 - %f =0  \n", c);

    xl = 0;
    xr = c < 1 ? 1 : c;
    if ((double)f(xl, c) * f(xr, c) > 0)
        return 0;                    /* geen nulpunt in [xl, xr] */

    while ((double)xr - xl > eps) {
        xm = ((double)xl + xr) / 2.0;
        vast = (xm == xl || xm == xr);
        if ((double)f(xl, c) * f(xm, c) <= 0) xr = xm;
        else xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        if (vast) break;
    }
    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
