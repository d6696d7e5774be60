# 64-bit ARM Linux, run under qemu-aarch64. Its FPU has a fused multiply-add, which the
# project keeps from contracting (-ffp-contract=off).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(wortel_triplet aarch64-linux-gnu)
set(wortel_qemu qemu-aarch64)
set(wortel_deb_arch arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
