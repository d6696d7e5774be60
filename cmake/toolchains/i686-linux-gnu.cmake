# 32-bit x86 Linux, run under qemu-i386.
#
# By default a 32-bit x86 build does its floating point on the x87 unit, which keeps every
# intermediate in 80-bit registers (FLT_EVAL_METHOD 2): a double operation is rounded to 64
# significant bits instead of 53, and then once more when it is stored, so the double
# rounding can change a digit. SSE2 has real IEEE single and double operations, which makes
# the 32-bit build compute exactly what the 64-bit one does, whatever the optimisation level.
# (Setting the x87 unit to 53-bit precision at start-up would not do: its exponent range stays
# wide, and g++ does not promise to round at every cast in C++.) Every x86 processor of the
# last twenty years has SSE2.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(wortel_triplet i686-linux-gnu)
set(wortel_qemu qemu-i386)
set(wortel_deb_arch i386)
# qemu-i386 7.2 with -L hangs a dynamically linked program in its first pthread_create (the
# verifier's threads); started through the sysroot's loader the same program runs.
set(wortel_loader ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
