# Read by cpack for a cross-built .deb. dpkg-shlibdeps knows only the build machine's own
# libraries, so the dependencies follow from what the program asks of the dynamic linker:
# for each library it needs, its Debian package at the version that introduced the newest
# symbol version the program uses (GLIBC_2.34 gives libc6 (>= 2.34)). A library without
# such a rule stops the packaging.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
execute_process(COMMAND ${CPACK_WORTEL_READELF} --wide --dynamic --version-info
    ${CPACK_WORTEL_PROGRAM}
  OUTPUT_VARIABLE wortel_elf COMMAND_ERROR_IS_FATAL ANY)

# The newest version of the symbol versions named PREFIX<version> in the program.
function(wortel_newest prefix result)
  set(newest 0)
  string(REGEX MATCHALL "${prefix}[0-9.]+" versions "${wortel_elf}")
  foreach(version IN LISTS versions)
    string(REPLACE "${prefix}" "" version ${version})
    if(version VERSION_GREATER newest)
      set(newest ${version})
    endif()
  endforeach()
  set(${result} ${newest} PARENT_SCOPE)
endfunction()

set(wortel_depends "")
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" wortel_needed "${wortel_elf}")
foreach(library IN LISTS wortel_needed)
  if(library MATCHES "\\[(libc\\.so\\.6|libm\\.so\\.6|ld-linux[^]]*)\\]")
    wortel_newest(GLIBC_ glibc)
    list(APPEND wortel_depends "libc6 (>= ${glibc})")
  else()
    message(FATAL_ERROR "${CPACK_WORTEL_PROGRAM} needs ${library}: no package known for it")
  endif()
endforeach()
list(REMOVE_DUPLICATES wortel_depends)
list(SORT wortel_depends)
list(JOIN wortel_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
