#include <cstdio>

#include "dialogue.hpp"

// The command line is accepted and ignored.
int main() { return wortel::dialogue(stdin, stdout, stderr); }
