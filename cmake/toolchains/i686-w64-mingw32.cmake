# 32-bit Windows, cross-built with MinGW-w64 and run under wine32 (wine32:i386).
# SSE2 arithmetic, as on 32-bit Linux (the project's CMakeLists.txt sets it, and says why).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(wortel_mingw_triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Debian's launcher, which starts a PE32 exe with wine32's loader. A wine prefix made
# before wine32 was installed has no 32-bit system (kernel32.dll fails to load); each build
# tree makes its own, with the loader that runs it.
find_program(WORTEL_WINE wine PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
if(NOT EXISTS /usr/lib/wine/wine)
  message(FATAL_ERROR "running 32-bit Windows programs needs wine32: "
    "dpkg --add-architecture i386 && apt-get update && apt-get install wine32:i386")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/wine-emulator.cmake)
