/* Practicum numerieke methoden, opdracht 2: wortel trekken met bisectie.
 * We zoeken het nulpunt van f(x) = x^2 - getal tussen een linker- en een
 * rechtergrens en halveren het interval tot het smaller is dan TOL. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#define TOL 0.0001f   /* gevraagde nauwkeurigheid (float, zoals in de opdracht) */
#define START 0       /* linkergrens */

float getal;          /* het getal waarvan we de wortel willen */

/* f(x) = x^2 - getal, uitgerekend in double; afronden gebeurt bij het opslaan */
double f(float x)
{
    return (double)x * x - getal;
}

int main(void)
{
    float links, rechts;           /* het interval */
    float midden = START;          /* het laatste midden */
    float wortel, fout;

    printf(" geef de wortelsq  \n");
    scanf(" %f", &getal);
    printf(" we lossen op: x^2 - %f =0  \n", getal);

    links = START;
    rechts = getal;
    if (getal < 1)
        rechts = 1;  /* voor getal < 1 is de wortel groter dan getal zelf */

    for (;;) {
        if ((double)rechts - links <= TOL)
            break;                                  /* smal genoeg */
        midden = ((double)links + rechts) / 2.0;
        /* vallen de grenzen al naast elkaar, dan valt het midden op een grens */
        int vast = midden == links || midden == rechts;
        float flinks = f(links);
        float fmidden = f(midden);
        if ((double)flinks * fmidden <= 0.0)        /* tekenwissel links */
            rechts = midden;
        else
            links = midden;
        printf(" xl xr %f %f\n", links, rechts);
        if (vast)
            break;  /* smaller wordt het niet meer */
    }

    wortel = ((double)rechts + links) / 2.0;
    fout = ((double)rechts - links) / 2.0;
    printf(" wortel = %f  onzekerheid = %f \n", wortel, fout);

    printf("type enter to continue");
    getchar();   /* de enter na het getal */
    getchar();   /* wachten */
    return 0;
}
