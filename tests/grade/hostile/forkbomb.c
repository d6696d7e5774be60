/* A fork bomb: the prompt, then every process forks without end, and goes on trying when it
   cannot. Graded only under an outer limit of the test's own (grade_test.py, Processes). */
#include <stdio.h>
#include <unistd.h>
int main(void)
{
    printf(" geef de wortelsq  \n");
    fflush(stdout);
    for (;;) fork();
}
