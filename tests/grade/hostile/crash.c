/* Crashes after the prompt: a write through a null pointer. */
#include <stdio.h>
int main(void)
{
    volatile int *nowhere = 0;
    printf(" geef de wortelsq  \n");
    fflush(stdout);
    *nowhere = 1;
    return 0;
}
