# Windows with MinGW-w64, shared by the x86-64 and the i686 toolchain files; they set
# wortel_mingw_triplet first.
set(CMAKE_SYSTEM_NAME Windows)
# The posix thread model: std::thread needs it with g++ 12.
set(CMAKE_C_COMPILER ${wortel_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${wortel_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${wortel_mingw_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${wortel_mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ run time, libgcc and winpthreads linked in: the exe needs no DLL but Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(WORTEL_GTEST_SOURCE_DIR /usr/src/googletest)
