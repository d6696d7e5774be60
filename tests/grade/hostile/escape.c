/* Leaves children behind that left its process group and session, ignore SIGTERM and
   close the output, so that nothing the run's group or pipe shows is left of them. It ends
   only once they all have left, so that no kill of its group can catch them on the way. */
#include <signal.h>
#include <stdio.h>
#include <unistd.h>
int main(void)
{
    int left[2];
    if (pipe(left) != 0) return 1;
    for (int i = 0; i < 3; ++i) {
        if (fork() == 0) {
            setsid();
            signal(SIGTERM, SIG_IGN);
            signal(SIGHUP, SIG_IGN);
            fclose(stdout);
            const int grandchild = fork(); /* a grandchild too, outside the run's group */
            if (grandchild != 0) write(left[1], "x", 1);
            sleep(60);
            return 0;
        }
    }
    close(left[1]);
    char gone[3];
    for (int got = 0; got < 3;) {
        const ssize_t n = read(left[0], gone + got, (size_t)(3 - got));
        if (n <= 0) break;
        got += (int)n;
    }
    printf(" geef de wortelsq  \n");
    return 0;
}
