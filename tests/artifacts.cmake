# Checks on the built files themselves: the Windows exe, and the package.
if(WIN32)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    set(pe_format pei-x86-64)
  else()
    set(pe_format pei-i386)
  endif()
  add_test(NAME artifact.exe
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_exe.sh $<TARGET_FILE:wortel> ${CMAKE_OBJDUMP}
      ${pe_format} ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
  set_tests_properties(artifact.exe PROPERTIES LABELS artifact TIMEOUT 60)
endif()

option(WORTEL_TEST_PACKAGE "Add a test that makes the package and checks it" OFF)
if(WORTEL_TEST_PACKAGE)
  # A .deb from the source package, with the source package where the build is native
  # (cmake/packaging.cmake says which architectures cpack makes instead).
  set(wortel_deb_maker ${WORTEL_DEB_MAKER})
  if(wortel_deb_maker STREQUAL "dpkg-buildpackage" AND NOT CMAKE_CROSSCOMPILING)
    set(wortel_deb_maker dpkg-buildpackage+source)
  endif()
  if(NOT wortel_deb_maker)
    set(wortel_deb_maker cpack)
  endif()
  # dpkg-buildpackage and lintian take 19 to 32 s here (25 s on two of its cores), cpack and
  # lintian 3 to 10 s; on the slowest machine seen, 2.6 times slower, about 85 s: 300 s is
  # three times that.
  add_test(NAME artifact.package
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_package.sh ${CMAKE_CPACK_COMMAND}
      ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} "${WORTEL_DEB_ARCH}" ${wortel_deb_maker}
      ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/golden/two.out ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(artifact.package PROPERTIES LABELS artifact RUN_SERIAL TRUE TIMEOUT 300
    FIXTURES_SETUP package)

  # The source package's autopkgtests on this build's programs, and on programs broken on
  # purpose, which each must fail: 2 to 3 s here (the grader compiles its learners' programs),
  # 8 s on the slowest machine seen; 30 s is three times that.
  if(TARGET wortel-grade AND NOT CMAKE_CROSSCOMPILING)
    add_test(NAME artifact.autopkgtest
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_autopkgtest.sh ${PROJECT_SOURCE_DIR}
        $<TARGET_FILE:wortel> $<TARGET_FILE:wortel-grade>)
    set_tests_properties(artifact.autopkgtest PROPERTIES LABELS artifact TIMEOUT 30)
  endif()

  # The Windows Installer package that artifact.package made, installed, run and removed in a
  # fresh wine prefix: 14 to 19 s here, most of it wine starting some twenty times (a new
  # prefix, msiexec, reg, the program). Where 32-bit wine itself runs under qemu-i386 each
  # start costs more; 600 s leaves ten times the slowest run seen for that and a slow machine.
  if(WIN32 AND WORTEL_RUNS_TESTS)
    add_test(NAME artifact.msi
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_msi.sh
        ${PROJECT_BINARY_DIR}/packages/wortel-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}.msi ${CPACK_WORTEL_MSI_ARCH}
        ${PROJECT_VERSION} ${CMAKE_CURRENT_SOURCE_DIR}/golden/two.out
        ${PROJECT_SOURCE_DIR}/cmake/msi.cmake ${CMAKE_COMMAND} ${WORTEL_WINE} ${WORTEL_WINESERVER})
    set_tests_properties(artifact.msi PROPERTIES LABELS artifact RUN_SERIAL TRUE TIMEOUT 600
      FIXTURES_REQUIRED package)
  endif()

  # The packages again, from a copy of the sources elsewhere and later: the same bytes.
  if(WORTEL_PRESET)
    add_test(NAME artifact.reproducible
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh ${CMAKE_COMMAND}
        ${CMAKE_CPACK_COMMAND} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR} ${WORTEL_PRESET}
        ${WORTEL_SOURCE_DATE_EPOCH} ${wortel_deb_maker} "${WORTEL_DEB_ARCH}")
    set_tests_properties(artifact.reproducible PROPERTIES
      LABELS artifact RUN_SERIAL TRUE TIMEOUT 600 FIXTURES_REQUIRED package)
  endif()
endif()
