/* bisectie recursief: elke aanroep halveert het interval */
#include <stdio.h>

float wortelsq;

float f(float x) { return (double)x * x - wortelsq; }

float bisectie(float xl, float xr, float eps)
{
    printf(" xl xr %f %f\n", xl, xr);        /* laat zien waar we zijn */
    if ((double)xr - xl <= eps)
        return ((double)xl + xr) / 2.0;
    float xm = ((double)xl + xr) / 2.0;
    if (xm == xl || xm == xr)
        return xm;                           /* kleiner kan niet */
    if ((double)f(xl) * f(xm) <= 0)
        return bisectie(xl, xm, eps);
    return bisectie(xm, xr, eps);
}

int main(void)
{
    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    float wortel = bisectie(0, wortelsq < 1 ? 1 : wortelsq, 0.0001f);
    printf(" wortel = %f  onzekerheid = %f \n", wortel, 0.0001f / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
