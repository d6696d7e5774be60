# Install rules and packages: a .deb on Linux (any architecture), a .zip and a Windows
# Installer package (.msi) on Windows. The version is the project's.
include(GNUInstallDirs)

set(WORTEL_MAINTAINER "wortel developers <wortel@wortel.invalid>")
set(wortel_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(wortel_staged ${PROJECT_BINARY_DIR}/packaging)

if(EMSCRIPTEN)
  # The page (web/), ready to copy to any static file server, with the licence.
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT web)
elseif(WIN32)
  # The exe with its licence and a short readme beside it, all with Windows line ends.
  install(TARGETS wortel RUNTIME DESTINATION .)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${wortel_staged}/LICENSE.txt NEWLINE_STYLE CRLF)
  configure_file(${wortel_packaging}/README.txt.in ${wortel_staged}/README.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${wortel_staged}/LICENSE.txt ${wortel_staged}/README.txt DESTINATION .)
else()
  install(TARGETS wortel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Debian's machine-readable copyright file, with the licence text from LICENSE: each line
  # indented by one blank, empty lines as " .".
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE wortel_license)
  string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" wortel_license "${wortel_license}")
  string(REGEX REPLACE "\n+$" "" wortel_license "${wortel_license}")
  string(REPLACE "\n\n" "\n.\n" wortel_license "${wortel_license}")
  string(REPLACE "\n" "\n " wortel_license "${wortel_license}")
  set(WORTEL_LICENSE_TEXT " ${wortel_license}")
  configure_file(${wortel_packaging}/copyright.in ${wortel_staged}/copyright @ONLY)

  # Man page and changelog compressed as Debian wants them: gzip -9, without a time stamp,
  # so that the same sources give the same package.
  # The grader beside the program, where it is built: on Linux (grade/CMakeLists.txt).
  if(TARGET wortel-grade)
    install(TARGETS wortel-grade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/doc/wortel.1.in ${wortel_staged}/wortel.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/doc/wortel-grade.1.in ${wortel_staged}/wortel-grade.1 @ONLY)
  add_custom_command(
    OUTPUT ${wortel_staged}/wortel.1.gz ${wortel_staged}/wortel-grade.1.gz
      ${wortel_staged}/changelog.gz
    COMMAND gzip -9nc ${wortel_staged}/wortel.1 > ${wortel_staged}/wortel.1.gz
    COMMAND gzip -9nc ${wortel_staged}/wortel-grade.1 > ${wortel_staged}/wortel-grade.1.gz
    COMMAND gzip -9nc ${wortel_packaging}/changelog > ${wortel_staged}/changelog.gz
    DEPENDS ${wortel_staged}/wortel.1 ${wortel_staged}/wortel-grade.1 ${wortel_packaging}/changelog
    COMMENT "Compressing the man pages and the changelog" VERBATIM)
  add_custom_target(wortel_docs ALL DEPENDS ${wortel_staged}/wortel.1.gz
    ${wortel_staged}/wortel-grade.1.gz ${wortel_staged}/changelog.gz)
  install(FILES ${wortel_staged}/wortel.1.gz ${wortel_staged}/wortel-grade.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${wortel_staged}/copyright ${wortel_staged}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME wortel)
set(CPACK_PACKAGE_VENDOR "wortel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
# Read by cpack before each package: the time stamp of every file in it, and for a cross
# build the .deb's dependencies.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-project.cmake)
set(CPACK_WORTEL_SOURCE_DATE_EPOCH ${WORTEL_SOURCE_DATE_EPOCH})
if(EMSCRIPTEN)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME wortel-${PROJECT_VERSION}-web)
  return()
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(CPACK_SYSTEM_NAME windows-x86_64)
    set(CPACK_WORTEL_MSI_ARCH x64)
  else()
    set(CPACK_SYSTEM_NAME windows-x86)
    set(CPACK_WORTEL_MSI_ARCH x86)
  endif()
  # The .msi, from the files staged for the .zip, lands beside it (cmake/msi.cmake). wixl
  # builds it, msibuild sets its package code, faketime gives it the sources' time.
  foreach(tool wixl msibuild faketime)
    find_program(WORTEL_${tool}_FOUND ${tool})
    if(NOT WORTEL_${tool}_FOUND)
      message(FATAL_ERROR "the Windows packages need ${tool}: apt-get install wixl msitools faketime")
    endif()
  endforeach()
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/msi.cmake)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WORTEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The extended description; cpack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "wortel asks for a number and solves x^2 - number = 0 by bisection, with
every quantity held in a 32-bit float. It prints the bracket around the root
after every step, then the root and its uncertainty, and waits for Enter.

Its texts and digits are fixed: the same input gives the same bytes on every
platform, which makes it a small, exact demonstration of floating-point
bisection.

wortel-grade runs a learner's own program of the same exercise on the inputs
that tell the typical mistakes apart, and says which mistake it makes.")
if(NOT CMAKE_CROSSCOMPILING)
  # dpkg-shlibdeps works out the dependencies from the installed packages' symbols.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE WORTEL_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  # dpkg-shlibdeps knows only the host's libraries: cpack-depends.cmake reads the
  # dependencies off the cross-built program at packaging time.
  set(WORTEL_DEB_ARCH ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
  set(CPACK_WORTEL_PROGRAMS ${PROJECT_BINARY_DIR}/src/wortel ${PROJECT_BINARY_DIR}/grade/wortel-grade)
  set(CPACK_WORTEL_READELF ${CMAKE_READELF})
endif()
