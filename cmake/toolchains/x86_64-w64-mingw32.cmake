# 64-bit Windows, cross-built with MinGW-w64 and run under wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(wortel_mingw_triplet x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# Debian's plain wine launcher wants the 32-bit loader; the 64-bit one runs our exe. Each
# build tree gets a wine prefix of its own, and wine's chatter is switched off so that the
# tests see only what the program writes.
find_program(WORTEL_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
  env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  ${WORTEL_WINE64})
