# Read by cpack for a cross-built .deb. dpkg-shlibdeps knows only the build machine's own
# libraries, so the dependencies follow from what the program asks of the dynamic linker:
# for each library it needs, its Debian package at the version that introduced the newest
# symbol version the program uses (GLIBC_2.34 gives libc6 (>= 2.34)). A library without
# such a rule stops the packaging.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(wortel_elf "")
foreach(program IN LISTS CPACK_WORTEL_PROGRAMS)
  execute_process(COMMAND ${CPACK_WORTEL_READELF} --wide --dynamic --version-info ${program}
    OUTPUT_VARIABLE program_elf COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND wortel_elf "${program_elf}")
endforeach()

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
  # The C library, its maths library and its dynamic loader (ld-linux-*.so.N, ld64.so.N,
  # ld.so.1): all of libc6.
  if(library MATCHES "\\[(libc\\.so\\.6|libm\\.so\\.6|ld(64)?(-linux[^]]*)?\\.so\\.[0-9]+)\\]")
    wortel_newest(GLIBC_ glibc)
    list(APPEND wortel_depends "libc6 (>= ${glibc})")
  else()
    message(FATAL_ERROR "${CPACK_WORTEL_PROGRAMS} need ${library}: no package known for it")
  endif()
endforeach()
list(REMOVE_DUPLICATES wortel_depends)
list(SORT wortel_depends)
list(JOIN wortel_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
