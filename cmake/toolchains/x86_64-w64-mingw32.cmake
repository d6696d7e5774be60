# 64-bit Windows, cross-built with MinGW-w64 and run under wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(wortel_mingw_triplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Debian's plain wine launcher wants the 32-bit loader; the 64-bit one runs our exe.
find_program(WORTEL_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/wine-emulator.cmake)
