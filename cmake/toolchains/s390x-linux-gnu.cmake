# 64-bit IBM Z Linux, big-endian, run under qemu-s390x: float bit patterns must not depend on
# the order of bytes in memory.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(wortel_triplet s390x-linux-gnu)
set(wortel_qemu qemu-s390x)
set(wortel_deb_arch s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
