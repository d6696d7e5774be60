/* Never ends and uses no processor time: only the wall clock ends it. */
#include <unistd.h>
int main(void) { for (;;) sleep(1000); }
