/* Prints the first three steps of a right loop, then spins until a limit ends it: the lines
   printed whole are judged, and the cut is said once, as the limit's. */
#include <stdio.h>
int main(void) {
    float w = 0, xl = 0, xr;
    printf(" geef de wortelsq  \n");
    if (scanf(" %f", &w) != 1) return 1;
    printf(" we lossen op: x^2 - %f =0  \n", w);
    xr = w < 1 ? 1 : w;
    for (int k = 0; k < 3; ++k) {
        float xm = ((double)xl + xr) / 2;
        float fl = (double)xl * xl - w, fm = (double)xm * xm - w;
        if ((double)fl * fm <= 0)
            xr = xm;
        else
            xl = xm;
        printf(" xl xr %f %f\n", xl, xr);
    }
    printf(" xl xr "); /* cut in the middle of a line */
    fflush(stdout);
    for (volatile unsigned long n = 0;; ++n) {
    }
}
