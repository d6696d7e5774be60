// In C++: the result is the last midpoint, not the midpoint of the last bracket.
#include <cstdio>

int main()
{
    float wortelsq = 0.0f;
    std::printf(" geef de wortelsq  \n");
    if (std::scanf(" %f", &wortelsq) != 1) return 1;
    std::printf(" we lossen op: x^2 - %f =0  \n", static_cast<double>(wortelsq));
    float xl = 0.0f;
    float xr = wortelsq < 1.0f ? 1.0f : wortelsq;
    float xm = 0.0f;
    while (static_cast<double>(xr) - static_cast<double>(xl) > 0.0001f) {
        xm = static_cast<float>((static_cast<double>(xl) + static_cast<double>(xr)) / 2.0);
        const float fl = static_cast<float>(static_cast<double>(xl) * xl - wortelsq);
        const float fm = static_cast<float>(static_cast<double>(xm) * xm - wortelsq);
        float& end = static_cast<double>(fl) * fm <= 0.0 ? xr : xl;
        if (end == xm) break;
        end = xm;
        std::printf(" xl xr %f %f\n", static_cast<double>(xl), static_cast<double>(xr));
    }
    std::printf(" wortel = %f  onzekerheid = %f \n", static_cast<double>(xm),
                (static_cast<double>(xr) - xl) / 2.0);
    std::printf("type enter to continue");
    std::getchar();
    std::getchar();
}
