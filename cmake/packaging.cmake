# Install rules and packages: on Linux the install that the Debian package (debian/) takes,
# a .zip and a Windows Installer package (.msi) on Windows, a .zip of the page. The version is
# the project's, and debian/changelog's.
include(GNUInstallDirs)

set(wortel_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(wortel_debian ${PROJECT_SOURCE_DIR}/debian)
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
  # The grader beside the program, where it is built: on Linux (grade/CMakeLists.txt).
  if(TARGET wortel-grade)
    install(TARGETS wortel-grade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()

  # Man pages and changelog compressed as Debian wants them: gzip -9, without a time stamp,
  # so that the same sources give the same files.
  configure_file(${PROJECT_SOURCE_DIR}/doc/wortel.1.in ${wortel_staged}/wortel.1 @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/doc/wortel-grade.1.in ${wortel_staged}/wortel-grade.1 @ONLY)
  add_custom_command(
    OUTPUT ${wortel_staged}/wortel.1.gz ${wortel_staged}/wortel-grade.1.gz
      ${wortel_staged}/changelog.gz
    COMMAND gzip -9nc ${wortel_staged}/wortel.1 > ${wortel_staged}/wortel.1.gz
    COMMAND gzip -9nc ${wortel_staged}/wortel-grade.1 > ${wortel_staged}/wortel-grade.1.gz
    COMMAND gzip -9nc ${wortel_debian}/changelog > ${wortel_staged}/changelog.gz
    DEPENDS ${wortel_staged}/wortel.1 ${wortel_staged}/wortel-grade.1 ${wortel_debian}/changelog
    COMMENT "Compressing the man pages and the changelog" VERBATIM)
  add_custom_target(wortel_docs ALL DEPENDS ${wortel_staged}/wortel.1.gz
    ${wortel_staged}/wortel-grade.1.gz ${wortel_staged}/changelog.gz)
  install(FILES ${wortel_staged}/wortel.1.gz ${wortel_staged}/wortel-grade.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The licence in Debian's machine-readable form and the changelog, both from debian/.
  option(WORTEL_INSTALL_DOCS
    "Install the copyright and the changelog (off for the Debian package, whose debhelper installs them)" ON)
  if(WORTEL_INSTALL_DOCS)
    install(FILES ${wortel_debian}/copyright ${wortel_staged}/changelog.gz
      DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endif()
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
  include(CPack)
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
  include(CPack)
  return()
endif()

# Linux: the .deb comes from the source package, debian/, built by dpkg-buildpackage for the
# build tree's architecture, with Debian's cross compiler where it is not this machine's
# (tests/build_deb.sh). Not so where Debian 12, on which the published packages are built,
# cannot cross-build it: dpkg-shlibdeps reads the dependencies from the target's own C
# library package, libc6:ARCH, installed beside this machine's libc6 (multiarch), and libc6
# (Multi-Arch: same) installs only at the very version of the machine's own. Debian 12 has
# no riscv64 (a release architecture since Debian 13), and its long-term security support
# updates the C library of amd64, arm64, armhf, i386 and ppc64el only: armel's and s390x's
# libc6 stays a version behind this machine's. Their .deb is cpack's, from this build tree,
# with the fields of debian/control, as every .deb was made before.
if(NOT CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE WORTEL_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(WORTEL_DEB_ARCH ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()
if(NOT WORTEL_DEB_ARCH MATCHES "^(armel|riscv64|s390x)$")
  set(WORTEL_DEB_MAKER dpkg-buildpackage)
  return()
endif()
set(WORTEL_DEB_MAKER cpack)
file(READ ${wortel_debian}/control wortel_control)
string(REGEX MATCH "\nMaintainer: ([^\n]*)" wortel_field "${wortel_control}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nSection: ([^\n]*)" wortel_field "${wortel_control}")
set(CPACK_DEBIAN_PACKAGE_SECTION "${CMAKE_MATCH_1}")
# The extended description, its lines without their first blank and " ." as an empty line:
# cpack puts the summary above it and indents each line again.
string(REGEX MATCH "\nDescription: [^\n]*\n(( [^\n]*\n)*)" wortel_field "${wortel_control}")
string(REGEX REPLACE "(^|\n) \\.?" "\\1" wortel_description "${CMAKE_MATCH_1}")
string(STRIP "${wortel_description}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps knows only the host's libraries: cpack-depends.cmake reads the dependencies
# off the cross-built program at packaging time.
set(CPACK_WORTEL_PROGRAMS ${PROJECT_BINARY_DIR}/src/wortel ${PROJECT_BINARY_DIR}/grade/wortel-grade)
set(CPACK_WORTEL_READELF ${CMAKE_READELF})
include(CPack)
