# 64-bit RISC-V Linux (RV64GC), run under qemu-riscv64. Its arithmetic makes canonical NaNs
# with the sign bit clear, unlike x86; the program prints every NaN alike.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(wortel_triplet riscv64-linux-gnu)
set(wortel_qemu qemu-riscv64)
set(wortel_deb_arch riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
