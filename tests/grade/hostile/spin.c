/* Never ends, never writes: processor time runs out. */
int main(void) { for (volatile unsigned long n = 0;; ++n) {} }
