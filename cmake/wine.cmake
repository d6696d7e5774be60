# Under wine, one wineserver serves every test of the run: a cold start costs seconds per
# program. The session starts before the first test that runs a program (fixture "wine"),
# creating the wine prefix the first time, and ends after the last. Elsewhere this adds
# nothing.
function(wortel_tests_need_wine)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests wine.start wine.stop)
  # Added to the fixtures a test may already require, not in their place.
  foreach(test IN LISTS tests)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine)
  endforeach()
endfunction()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR MATCHES "wine")
  set(WORTEL_WINE_FIXTURE "")
  return()
endif()
# For tests that are only known when the run starts (GoogleTest's).
set(WORTEL_WINE_FIXTURE FIXTURES_REQUIRED wine)

set(wortel_wine_env ${CMAKE_CROSSCOMPILING_EMULATOR})
list(POP_BACK wortel_wine_env wortel_wine_loader)  # leaves: env VAR=value ...
find_program(WORTEL_WINESERVER wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)

# The server and the services that wineboot starts outlive the test: they must not hold on
# to its output, or ctest would wait for them. Their words go to wine.log.
add_test(NAME wine.start
  COMMAND ${wortel_wine_env} sh -c "(\"$0\" -p && \"$1\" wineboot --init) </dev/null >wine.log 2>&1"
    ${WORTEL_WINESERVER} ${wortel_wine_loader})
add_test(NAME wine.stop COMMAND ${wortel_wine_env} ${WORTEL_WINESERVER} -k)
set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

