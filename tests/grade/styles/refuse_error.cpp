// Bisectie met controle op het interval; printf omdat dat in de opdracht staat
#include <cstdio>
#include <cstdlib>

static float wortelsq;

static double f(float x) { return static_cast<double>(x) * x - wortelsq; }

int main()
{
    const float eps = 0.0001f;
    std::printf(" geef de wortelsq  \n");
    if (std::scanf(" %f", &wortelsq) != 1) return 1;
    std::printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    float xl = 0, xr = wortelsq < 1 ? 1 : wortelsq;
    if (f(xl) * f(xr) > 0) {
        std::printf(" fout: f(xl) en f(xr) hebben hetzelfde teken\n");
        return EXIT_FAILURE;
    }
    while (static_cast<double>(xr) - xl > eps) {
        float xm = static_cast<float>((static_cast<double>(xl) + xr) / 2);
        bool vast = xm == xl || xm == xr;
        if (f(xl) * f(xm) <= 0) xr = xm;
        else xl = xm;
        std::printf(" xl xr %f %f\n", xl, xr);
        if (vast) break;
    }
    std::printf(" wortel = %f  onzekerheid = %f \n", (xr + xl) / 2, (xr - xl) / 2);
    std::printf("type enter to continue");
    std::getchar();
    std::getchar();
    return 0;
}
