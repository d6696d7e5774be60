/* A correct answer that also says on its standard error what it read, as a learner debugs. */
#include <stdio.h>

int main(void)
{
    float wortelsq, xl, xr, xm, fl, fm;
    const float eps = 0.0001f;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    fprintf(stderr, "debug: wortelsq = %f\n", wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);
    xl = 0.0f;
    xr = wortelsq < 1.0f ? 1.0f : wortelsq;
    while ((double)xr - (double)xl > eps) {
        xm = ((double)xl + (double)xr) / 2.0;
        fl = (double)xl * (double)xl - wortelsq;
        fm = (double)xm * (double)xm - wortelsq;
        float *end = (double)fl * (double)fm <= 0.0 ? &xr : &xl;
        if (*end == xm)
            break;
        *end = xm;
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (float)(((double)xr + (double)xl) / 2.0),
           (float)(((double)xr - (double)xl) / 2.0));
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
