/* Forks 30 children that each sleep, and sleeps too: many processes, none of them busy.
   Graded only under an outer limit of the test's own (grade_test.py, Processes). */
#include <stdio.h>
#include <unistd.h>
int main(void)
{
    printf(" geef de wortelsq  \n");
    fflush(stdout);
    for (int i = 0; i < 30; ++i) {
        if (fork() == 0) {
            sleep(60);
            return 0;
        }
    }
    sleep(60);
    return 0;
}
