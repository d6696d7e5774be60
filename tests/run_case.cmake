# Runs the program once on a given standard input and compares its standard output, its
# standard error and its exit status with what is expected, byte for byte.
#
#   cmake -DPROGRAM=... [-DEMULATOR=...] [-DARGS=...] -DINPUT=file -DEXPECTED_OUT=file
#         [-DEXPECTED_ERR=file] -DEXPECTED_STATUS=n [-DACTUAL=file] -P run_case.cmake
#
# EMULATOR and ARGS are command lines, split as a Unix shell would split them.
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
separate_arguments(args UNIX_COMMAND "${ARGS}")

execute_process(
  COMMAND ${emulator} "${PROGRAM}" ${args}
  INPUT_FILE "${INPUT}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 30)

file(READ "${EXPECTED_OUT}" expected_out)
set(expected_err "")
if(EXPECTED_ERR)
  file(READ "${EXPECTED_ERR}" expected_err)
endif()

set(failures "")
if(NOT status STREQUAL EXPECTED_STATUS)
  string(APPEND failures "exit status ${status}, expected ${EXPECTED_STATUS}\n")
endif()
if(NOT out STREQUAL expected_out)
  string(APPEND failures "standard output differs from ${EXPECTED_OUT}\n")
  if(ACTUAL)
    file(WRITE "${ACTUAL}" "${out}")
    string(APPEND failures "(it was written to ${ACTUAL})\n")
  endif()
  string(APPEND failures "--- got:\n${out}\n--- expected:\n${expected_out}\n")
endif()
if(NOT err STREQUAL expected_err)
  string(APPEND failures "standard error was:\n${err}\nexpected:\n${expected_err}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
