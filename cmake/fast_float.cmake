# fast_float, header only, from Debian's libfast-float-dev: the decimal half of the reader.
# Its headers live in the build machine's /usr/include, which a cross compiler (other Linux
# processors, MinGW-w64, Emscripten) must not search: it holds the build machine's C
# library too. So every build takes a copy of just these headers into its own tree.
find_path(WORTEL_FAST_FLOAT_INCLUDE fast_float/fast_float.h
  PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${WORTEL_FAST_FLOAT_INCLUDE}/fast_float
  DESTINATION ${PROJECT_BINARY_DIR}/fast_float/include)
add_library(wortel_fast_float INTERFACE)
target_include_directories(wortel_fast_float SYSTEM INTERFACE
  ${PROJECT_BINARY_DIR}/fast_float/include)
