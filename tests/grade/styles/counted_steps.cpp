// bisectie: het aantal stappen vooraf uitrekenen, n = log2(breedte / eps)
#include <cmath>
#include <cstdio>

int main()
{
    float wortelsq;
    const float eps = 0.0001f;
    std::printf(" geef de wortelsq  \n");
    if (std::scanf(" %f", &wortelsq) != 1) return 1;
    std::printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    float xl = 0, xr = wortelsq < 1 ? 1.0f : wortelsq;
    int n = static_cast<int>(std::ceil(std::log2((static_cast<double>(xr) - xl) / eps)));
    for (int i = 0; i < n; i++) {
        float xm = static_cast<float>((static_cast<double>(xl) + xr) / 2);
        float fl = static_cast<float>(static_cast<double>(xl) * xl - wortelsq);
        float fm = static_cast<float>(static_cast<double>(xm) * xm - wortelsq);
        if (static_cast<double>(fl) * fm <= 0) xr = xm;
        else xl = xm;
        std::printf(" xl xr %f %f\n", xl, xr);
    }
    std::printf(" wortel = %f  onzekerheid = %f \n",
                static_cast<float>((static_cast<double>(xr) + xl) / 2),
                static_cast<float>((static_cast<double>(xr) - xl) / 2));
    std::printf("type enter to continue");
    std::getchar();
    std::getchar();
    return 0;
}
