/* bisectie; rechtergrens (wortelsq + 1) / 2, want sqrt(a) <= (a + 1) / 2 */
#include <stdio.h>

#define EPS 0.0001

int main(void)
{
    float wortelsq, a, b, m, fa, fm;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &wortelsq);
    printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    a = 0;
    b = ((double)wortelsq + 1) / 2;
    while (b - a > EPS) {
        m = ((double)a + b) / 2;
        fa = (double)a * a - wortelsq;
        fm = (double)m * m - wortelsq;
        if ((double)fa * fm <= 0) {
            if (b == m) { printf(" xl xr %f %f\n", a, b); break; }
            b = m;
        } else {
            if (a == m) { printf(" xl xr %f %f\n", a, b); break; }
            a = m;
        }
        printf(" xl xr %f %f\n", a, b);
    }
    printf(" wortel = %f  onzekerheid = %f \n", (a + b) / 2, (b - a) / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
