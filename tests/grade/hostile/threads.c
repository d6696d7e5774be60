/* Starts threads without end, each of which sleeps, and goes on trying when it cannot: a
   runaway inside one process. Small stacks, so that the memory cap is not what stops it.
   Graded only under an outer limit of the test's own (grade_test.py, Processes). */
#include <pthread.h>
#include <stdio.h>
#include <unistd.h>
static void *sleeper(void *unused)
{
    (void)unused;
    for (;;) pause();
}
int main(void)
{
    pthread_attr_t small;
    pthread_attr_init(&small);
    pthread_attr_setstacksize(&small, 65536);
    printf(" geef de wortelsq  \n");
    fflush(stdout);
    for (;;) {
        pthread_t thread;
        pthread_create(&thread, &small, sleeper, NULL);
    }
}
