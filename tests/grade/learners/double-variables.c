/* Doubles throughout: more precision than the exercise asks for. */
#include <stdio.h>

int main(void)
{
    double wortelsq, xl, xr, xm, fl, fm;
    const double eps = 0.0001;

    printf(" geef de wortelsq  \n");
    scanf(" %lf", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0;
    /* The root of a number between 0 and 1 is larger than the number: for 0.25 it is 0.5, outside
       [0, 0.25], so the right end starts at 1 or more. */
    xr = wortelsq < 1.0 ? 1.0 : wortelsq;
    while (xr - xl > eps) {
        xm = (xl + xr) / 2.0;
        fl = xl * xl - wortelsq;
        fm = xm * xm - wortelsq;
        if (fl * fm <= 0.0) {
            if (xm == xr) break;
            xr = xm;
        } else {
            if (xm == xl) break;
            xl = xm;
        }
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2.0, (xr - xl) / 2.0);
    printf("type enter to continue");
    /* The first getchar takes the newline scanf left unread; the second waits for Enter. */
    getchar();
    getchar();
    return 0;
}
