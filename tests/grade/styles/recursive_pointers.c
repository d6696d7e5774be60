/* bisectie recursief: halveer [xl, xr] tot het smal genoeg is */
#include <stdio.h>

static float c;                       /* wortelsq */
static const float eps = 0.0001f;

static float f(float x) { return (double)x * x - c; }

/* halveert het interval in *xl, *xr en print elke stap */
static void halveer(float *xl, float *xr)
{
    if ((double)*xr - *xl <= eps)
        return;
    float xm = ((double)*xl + *xr) / 2.0;
    float oud_l = *xl, oud_r = *xr;
    if ((double)f(*xl) * f(xm) <= 0.0)
        *xr = xm;
    else
        *xl = xm;
    printf(" xl xr %f %f\n", *xl, *xr);
    if (*xl == oud_l && *xr == oud_r)
        return;                       /* buren: niet verder te halveren */
    halveer(xl, xr);
}

int main(void)
{
    float xl = 0, xr, wortel, onzekerheid;
    printf(" geef de wortelsq  \n");
    scanf(" %f", &c);
    printf(" we lossen op: x^2 - %f =0  \n", c);
    xr = c < 1 ? 1 : c;
    halveer(&xl, &xr);
    wortel = ((double)xr + xl) / 2.0;
    onzekerheid = ((double)xr - xl) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, onzekerheid);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
