# 32-bit x86 Linux with the host's g++ (g++-multilib), run under qemu-i386.
#
# By default a 32-bit x86 build does its floating point on the x87 unit, which keeps every
# intermediate in 80-bit registers (FLT_EVAL_METHOD 2): a double operation is rounded to 64
# significant bits instead of 53, and then once more when it is stored, so the double
# rounding can change a digit. SSE2 has real IEEE single and double operations, which makes
# the 32-bit build compute exactly what the 64-bit one does, whatever the optimisation level.
# (Setting the x87 unit to 53-bit precision at start-up would not do: its exponent range stays
# wide, and g++ does not promise to round at every cast in C++.) Every x86 processor of the
# last twenty years has SSE2.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

find_program(WORTEL_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WORTEL_QEMU_I386})

# The installed GoogleTest is built for amd64: build it from Debian's sources instead.
set(WORTEL_GTEST_SOURCE_DIR /usr/src/googletest)
