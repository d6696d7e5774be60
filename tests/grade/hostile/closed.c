/* Closes its output after the prompt and goes on running. */
#include <stdio.h>
#include <unistd.h>
int main(void)
{
    printf(" geef de wortelsq  \n");
    fclose(stdout);
    for (;;) sleep(1000);
}
