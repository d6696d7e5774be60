/* Writes a flood on its standard error, then ends: only its start is kept, and the run is not
   held up by a pipe that nobody reads. */
#include <stdio.h>
#include <string.h>
int main(void)
{
    char line[1000];
    memset(line, 'e', sizeof line - 1);
    line[sizeof line - 1] = '\n';
    fputs("\x1b]0;title\x07 \xc2\x9b starts here\n", stderr);
    for (int i = 0; i < 50000; ++i) fwrite(line, 1, sizeof line, stderr);
    return 0;
}
