// Daan - bisectie voor de wortel, met iostream
#include <iomanip>
#include <iostream>

int main()
{
    float wortelsq = 0;
    const float eps = 0.0001f;

    std::cout << " geef de wortelsq  \n";
    std::cin >> wortelsq;
    std::cout << std::fixed << std::setprecision(6);
    std::cout << " we lossen op: x^2 - " << wortelsq << " =0  \n";

    float xl = 0;
    float xr = wortelsq < 1 ? 1.0f : wortelsq;
    while (static_cast<double>(xr) - xl > eps) {
        float xm = static_cast<float>((static_cast<double>(xl) + xr) / 2.0);
        float fl = static_cast<float>(static_cast<double>(xl) * xl - wortelsq);
        float fm = static_cast<float>(static_cast<double>(xm) * xm - wortelsq);
        float &grens = static_cast<double>(fl) * fm <= 0.0 ? xr : xl;   // deze schuift op
        bool vast = grens == xm;
        grens = xm;
        std::cout << " xl xr " << xl << ' ' << xr << '\n';
        if (vast) break;     // buren: het midden valt op een grens
    }
    float wortel = static_cast<float>((static_cast<double>(xr) + xl) / 2.0);
    float onzekerheid = static_cast<float>((static_cast<double>(xr) - xl) / 2.0);
    std::cout << " wortel = " << wortel << "  onzekerheid = " << onzekerheid << " \n";
    std::cout << "type enter to continue" << std::flush;
    std::cin.get();
    std::cin.get();
    return 0;
}
