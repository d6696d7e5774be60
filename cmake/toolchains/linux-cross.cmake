# Linux on another processor with Debian's cross compiler for it, run under qemu-user.
# Shared by the toolchain files of each architecture; they set first:
#   wortel_triplet      the GNU triplet, naming the compiler and its sysroot /usr/TRIPLET
#   wortel_qemu         the qemu-user emulator of the processor
#   wortel_deb_arch     Debian's name of the architecture, for the .deb
# and may set wortel_qemu_cpu, the processor qemu emulates (its most capable one otherwise).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${wortel_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${wortel_triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${wortel_triplet})
set(CMAKE_FIND_ROOT_PATH /usr/${wortel_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The emulator finds the target's loader and C library in the cross sysroot. The loader also
# reads /etc/ld.so.cache, which the sysroot lacks, so qemu hands it this machine's: where the
# target's own libc6 is installed beside this machine's (libc6:arm64, which dpkg-shlibdeps
# reads for the .deb), the cache names that C library, another build than the sysroot's
# loader, and a program hangs in its first pthread_create. LD_LIBRARY_PATH, searched before
# the cache, keeps the program to the sysroot. A toolchain file may set wortel_loader to have
# the emulator start that loader itself instead.
find_program(WORTEL_QEMU ${wortel_qemu} REQUIRED)
set(wortel_qemu_command ${WORTEL_QEMU})
if(wortel_qemu_cpu)
  list(APPEND wortel_qemu_command -cpu ${wortel_qemu_cpu})
endif()
if(wortel_loader)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${wortel_qemu_command}
    /usr/${wortel_triplet}/lib/${wortel_loader} --library-path /usr/${wortel_triplet}/lib)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${wortel_qemu_command} -L /usr/${wortel_triplet}
    -E LD_LIBRARY_PATH=/usr/${wortel_triplet}/lib)
endif()

# The installed GoogleTest is built for the host: build it from Debian's sources instead.
set(WORTEL_GTEST_SOURCE_DIR /usr/src/googletest)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${wortel_deb_arch})

# GCC for 32-bit ARM notes, at every function that takes a std::vector iterator of doubles or
# 64-bit integers, that "parameter passing for argument of type ... changed in GCC 7.1"
# (-Wpsabi): GCC 7.1 mended how the ARM ABI passes such arguments, so that code built before
# it and after it disagree. It matters only for a call between objects of the two compilers;
# every object here is built by this one, and nothing of the project is a library that others
# link with. The note says nothing about this build: silenced (once: CMake reads a toolchain
# file more than once).
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm" AND NOT CMAKE_CXX_FLAGS_INIT MATCHES "-Wno-psabi")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")
endif()
