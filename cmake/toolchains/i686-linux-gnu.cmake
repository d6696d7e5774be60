# 32-bit x86 Linux, run under qemu-i386. Its arithmetic is SSE2's, not the x87 unit's: the
# project's CMakeLists.txt says why and sets it for every 32-bit x86 build.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(wortel_triplet i686-linux-gnu)
set(wortel_qemu qemu-i386)
set(wortel_deb_arch i386)
# qemu-i386 7.2 with -L hangs a dynamically linked program in its first pthread_create (the
# verifier's threads); started through the sysroot's loader the same program runs.
set(wortel_loader ld-linux.so.2)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
