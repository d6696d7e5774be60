# Read by cpack before it makes each package.

# Every time stamp in the package is the sources' own (cmake/reproducible.cmake), unless
# whoever runs cpack gives another.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_WORTEL_SOURCE_DATE_EPOCH})
endif()

# A cross-built .deb: its dependencies, read off the program.
if(CPACK_WORTEL_READELF)
  include(${CMAKE_CURRENT_LIST_DIR}/cpack-depends.cmake)
endif()
