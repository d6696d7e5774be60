/* bisectie met een struct voor het interval */
#include <stdio.h>

typedef struct {
    float l, r;              /* linker- en rechtergrens */
} interval;

static float c;              /* wortelsq */

/* Widening first keeps the square exact: the product of two 24-bit significands needs at most 48
   bits, and a double holds 53. */
static double f(float x) { return (double)x * x - c; }

static float breedte(interval i) { return (double)i.r - i.l; }

int main(void)
{
    interval b;
    printf(" geef de wortelsq  \n");
    scanf(" %f", &c);
    printf(" we lossen op: x^2 - %f =0  \n", c);
    b.l = 0;
    b.r = c > 1 ? c : 1;
    while (breedte(b) > 0.0001f) {
        float m = ((double)b.l + b.r) / 2.0;
        /* Taken before an end moves, since afterwards m always equals one of them. From 1024 up,
           floats lie at least 0.000122 apart, so neighbouring ends stay wider than the limit. */
        int vast = (m == b.l || m == b.r);
        if (f(m) * f(b.r) < 0)           /* nulpunt rechts van m */
            b.l = m;
        else
            b.r = m;
        printf(" xl xr %f %f\n", b.l, b.r);
        if (vast)
            break;
    }
    printf(" wortel = %f  onzekerheid = %f \n", (b.l + b.r) / 2, breedte(b) / 2);
    printf("type enter to continue");
    getchar();
    getchar();
    return 0;
}
