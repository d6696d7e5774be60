/* Leaves children behind that left its process group and session, ignore SIGTERM and
   close the output, so that nothing the run's group or pipe shows is left of them. */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>
int main(void)
{
    for (int i = 0; i < 3; ++i) {
        if (fork() == 0) {
            setsid();
            signal(SIGTERM, SIG_IGN);
            signal(SIGHUP, SIG_IGN);
            fclose(stdout);
            if (fork() == 0) sleep(60); /* a grandchild too, orphaned at once */
            else sleep(60);
            return 0;
        }
    }
    printf(" geef de wortelsq  \n");
    return 0;
}
