/* Eight children that each hold 40 MiB, within a cap of 64 MiB a process but over it together,
   and end after a while; the parent waits for them. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>
char *volatile kept;
int main(void)
{
    printf(" geef de wortelsq  \n");
    fflush(stdout);
    for (int i = 0; i < 8; ++i) {
        if (fork() == 0) {
            char *block = malloc(40 << 20);
            if (block) memset(block, 1, 40 << 20);
            kept = block;
            sleep(2);
            return 0;
        }
    }
    while (wait(NULL) > 0) {
    }
    return 0;
}
