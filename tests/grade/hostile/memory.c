/* Allocates and touches memory without end, as a learner's runaway array does. */
#include <stdlib.h>
#include <string.h>
char *volatile kept;
int main(void)
{
    for (;;) {
        char *block = malloc(1 << 20);
        memset(block, 1, 1 << 20);
        kept = block;
    }
}
