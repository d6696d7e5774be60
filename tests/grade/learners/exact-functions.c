/* A correct answer in another style: f as a function, the loop test in a for. */
#include <stdio.h>

static double f(float x, float a) { return (double)x * x - a; }

int main(void)
{
    const float eps = 0.0001f;
    float wortelsq, xl = 0.0f, xr, xm = 0.0f, fl, fm, wortel, onzekerheid;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    xr = wortelsq;
    if (xr < 1.0f) xr = 1.0f;
    for (;;) {
        if (!((double)xr - xl > eps)) break;
        xm = ((double)xl + xr) / 2.0;
        fl = f(xl, wortelsq);
        fm = f(xm, wortelsq);
        if ((double)fl * fm <= 0.0) {
            if (xm == xr) break; /* above 1048576: the ends are neighbours */
            xr = xm;
        } else {
            if (xm == xl) break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    wortel = ((double)xr + xl) / 2.0;
    onzekerheid = ((double)xr - xl) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, onzekerheid);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
