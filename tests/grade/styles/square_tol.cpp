// Bisectie in C++: stop als xm*xm dicht genoeg bij wortelsq ligt
#include <cmath>
#include <iomanip>
#include <iostream>

int main()
{
    float wortelsq;
    const float eps = 0.0001f;

    std::cout << " geef de wortelsq  \n";
    std::cin >> wortelsq;
    std::cout << std::fixed << std::setprecision(6);
    std::cout << " we lossen op: x^2 - " << wortelsq << " =0  \n";

    // Below 1 the root is larger than the input (0.25 has root 0.5), so the right end starts at 1.
    float xl = 0, xr = wortelsq < 1 ? 1.0f : wortelsq;
    float xm = (xl + xr) / 2;
    int stap = 0;
    // Input 4 starts with xm = 2 and skips the loop: no trace line, and onzekerheid prints as 2.
    // The cap ends runs where no float's square comes within eps.
    while (std::fabs(xm * xm - wortelsq) >= eps && stap < 100) {
        if ((xl * xl - wortelsq) * (xm * xm - wortelsq) < 0)
            xr = xm;
        else
            xl = xm;
        std::cout << " xl xr " << xl << " " << xr << "\n";
        xm = (xl + xr) / 2;
        stap++;
    }

    std::cout << " wortel = " << xm << "  onzekerheid = " << (xr - xl) / 2 << " \n";
    std::cout << "type enter to continue" << std::flush;
    std::cin.get();
    std::cin.get();
    return 0;
}
