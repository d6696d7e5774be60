# 32-bit ARM Linux with hardware floating point (ARMv7, VFPv3-D16), run under qemu-arm.
# VFP arithmetic is IEEE with denormals; gcc leaves float arithmetic off the NEON unit, which
# flushes them, unless told to trade IEEE for speed.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(wortel_triplet arm-linux-gnueabihf)
set(wortel_qemu qemu-arm)
set(wortel_deb_arch armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
