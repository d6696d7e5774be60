# The C text of the loop that the page shows, as it stands in the page's own file (web/code.js,
# between String.raw` and the closing backquote), for page_loop.cpp to compile.
#   cmake -DCODE=web/code.js -DLOOP=loop.inc -P page_loop.cmake
file(READ "${CODE}" code)
string(REGEX MATCH "String\\.raw`([^`]*)`" found "${code}")
if(NOT found)
  message(FATAL_ERROR "${CODE}: no String.raw` text of the loop")
endif()
file(WRITE "${LOOP}" "${CMAKE_MATCH_1}")
