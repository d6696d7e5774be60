// Bisectie als klasse: het interval weet zelf hoe het moet halveren.
#include <cstdio>

class Bisectie {
public:
    explicit Bisectie(float getal) : c(getal), xl(0), xr(getal < 1 ? 1.0f : getal) {}

    // Eén stap; false als het midden op een grens viel (smaller kan het niet).
    bool stap()
    {
        float xm = static_cast<float>((static_cast<double>(xl) + xr) / 2.0);
        bool versmald = xm != xl && xm != xr;
        float fl = f(xl);
        float fm = f(xm);
        if (static_cast<double>(fl) * fm <= 0.0)
            xr = xm;
        else
            xl = xm;
        return versmald;
    }
    bool smal(float eps) const { return static_cast<double>(xr) - xl <= eps; }
    float links() const { return xl; }
    float rechts() const { return xr; }
    float midden() const { return static_cast<float>((static_cast<double>(xr) + xl) / 2.0); }
    float halvebreedte() const { return static_cast<float>((static_cast<double>(xr) - xl) / 2.0); }

private:
    float f(float x) const { return static_cast<float>(static_cast<double>(x) * x - c); }
    float c, xl, xr;
};

int main()
{
    float wortelsq = 0;
    const float eps = 0.0001f;
    std::printf(" geef de wortelsq  \n");
    if (std::scanf(" %f", &wortelsq) != 1) return 1;
    std::printf(" we lossen op: x^2 - %f =0  \n", wortelsq);

    Bisectie b(wortelsq);
    while (!b.smal(eps)) {
        bool verder = b.stap();
        std::printf(" xl xr %f %f\n", b.links(), b.rechts());
        if (!verder) break;
    }
    std::printf(" wortel = %f  onzekerheid = %f \n", b.midden(), b.halvebreedte());
    std::printf("type enter to continue");
    std::getchar();
    std::getchar();
    return 0;
}
