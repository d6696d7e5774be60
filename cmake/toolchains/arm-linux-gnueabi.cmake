# 32-bit ARM Linux without a floating-point unit (armel: ARMv5TE, EABI soft float), run under
# qemu-arm. Every float and double operation is a call into libgcc's software floating point
# (__aeabi_fadd, __aeabi_dmul, ...), which rounds as IEEE 754 says, denormals included: the
# same digits by another road.
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(wortel_triplet arm-linux-gnueabi)
set(wortel_qemu qemu-arm)
# An ARMv5TE processor without VFP, as armel's machines are: an instruction of a newer
# processor, or of a floating-point unit, stops the program (SIGILL) instead of passing.
set(wortel_qemu_cpu arm926)
set(wortel_deb_arch armel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
