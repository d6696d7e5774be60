# 32-bit Windows, cross-built with MinGW-w64. Nothing here runs it: its tests check the exe.
# SSE2 arithmetic, as on 32-bit Linux (see i686-linux-gnu.cmake for why).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(wortel_mingw_triplet i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
