# The same sources give the same packages, byte for byte, wherever and whenever they are
# built (https://reproducible-builds.org):
# - every time stamp in a package is SOURCE_DATE_EPOCH: as the environment gives it (a
#   distribution's build sets it from its changelog), else the time of the last commit,
#   else, outside git, the release date of this version;
# - no path of the source or build tree gets into a binary (-ffile-prefix-map);
# - the Windows linker leaves its time stamp out of the PE header.
# The archives themselves (cpack's .deb and .zip, gzip -n for the man page and changelog)
# take their order, owners and times from what is set here; see cmake/cpack-project.cmake.
set(wortel_release_epoch 1797422400)  # 2026-12-16 12:00 UTC, the date of version 1.0

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(WORTEL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE WORTEL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE wortel_git_failed ERROR_QUIET)
  endif()
  if(NOT GIT_FOUND OR wortel_git_failed OR NOT WORTEL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    set(WORTEL_SOURCE_DATE_EPOCH ${wortel_release_epoch})
  endif()
endif()

# Paths relative to the source tree. A build tree outside it gets its own map; one inside
# (build/PRESET) must not, since g++ takes the last matching map and clang the first.
target_compile_options(wortel_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} wortel_build_inside)
if(NOT wortel_build_inside)
  target_compile_options(wortel_options INTERFACE -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
endif()
if(WIN32)
  target_link_options(wortel_options INTERFACE -Wl,--no-insert-timestamp)
endif()
