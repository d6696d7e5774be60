/* Writes without end. */
#include <stdio.h>
int main(void) { for (;;) fputs(" xl xr 1.000000 2.000000\n", stdout); }
