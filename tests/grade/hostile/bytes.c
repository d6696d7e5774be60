/* Writes what no text holds: bytes above ASCII, invalid UTF-8, a NUL, control characters,
   and one line of 300000 characters. */
#include <stdio.h>
int main(void)
{
    static const char odd[] = " geef de \xff\xfe\xc3\x28 \xed\xa0\x80 \x01\x1b[31m\x7f wortelsq  \n";
    fwrite(odd, 1, sizeof odd - 1, stdout);
    fputc('\0', stdout);
    for (int i = 0; i < 300000; ++i) fputc('x', stdout);
    fputs("\n", stdout);
    return 0;
}
