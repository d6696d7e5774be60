/* bisectie voor x^2 = wortelsq; het laatste midden is het antwoord */
#include <math.h>
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm = 0, fl, fm, eps = 0.0001f;
    int vast = 0;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1)
        xr = 1;
    while ((double)xr - xl > eps && !vast) {
        xm = ((double)xl + xr) / 2.0;
        vast = (xm == xl || xm == xr);
        fl = (double)xl * xl - wortelsq;
        fm = (double)xm * xm - wortelsq;
        if ((double)fl * fm <= 0.0)
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
    }
    /* xm is de beste schatting, de fout is f(xm) */
    printf(" wortel = %f  onzekerheid = %f \n", xm, fabs((double)xm * xm - wortelsq));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
