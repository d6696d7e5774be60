/* bisectie; als f(xm) precies 0 is hebben we de wortel al */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm;
    float eps = 0.0001f;
    int vast;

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
        if (fm == 0) {                 /* raak: klaar */
            /* Closing both ends on xm makes the final formulas print the root itself and an
               onzekerheid of 0. Input 4 hits 2 at once, before any trace line. */
            xl = xr = xm;
            break;
        }
        vast = (xm == xl || xm == xr);
        if ((double)fl * fm < 0.0) xr = xm;
        else xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
        /* Leaving only here lets the last step print its trace line too. */
        if (vast) break;
    }

    printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    printf("type enter to continue");
    /* The first getchar takes the newline that scanf left, the second waits for enter. */
    getchar();
    getchar();
    return 0;
}
