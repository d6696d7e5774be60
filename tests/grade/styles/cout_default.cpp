// bisectie, uitvoer met cout
#include <iostream>

using namespace std;

int main()
{
    float wortelsq, xl, xr, xm, fl, fm, eps = 0.0001f;

    cout << " geef de wortelsq  " << endl;
    cin >> wortelsq;
    cout << " we lossen op: x^2 - " << wortelsq << " =0  " << endl;

    xl = 0;
    xr = wortelsq;
    if (wortelsq < 1) xr = 1;
    while (double(xr) - xl > eps) {
        xm = (double(xl) + xr) / 2.0;
        fl = double(xl) * xl - wortelsq;
        fm = double(xm) * xm - wortelsq;
        bool vast = xm == xl || xm == xr;
        if (double(fl) * fm <= 0.0) xr = xm;
        else xl = xm;
        cout << " xl xr " << xl << " " << xr << endl;
        if (vast) break;
    }
    cout << " wortel = " << (xr + xl) / 2 << "  onzekerheid = " << (xr - xl) / 2 << " " << endl;
    cout << "type enter to continue";
    cin.get();
    cin.get();
    return 0;
}
