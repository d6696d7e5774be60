# 64-bit little-endian POWER Linux, run under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(wortel_triplet powerpc64le-linux-gnu)
set(wortel_qemu qemu-ppc64le)
set(wortel_deb_arch ppc64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
