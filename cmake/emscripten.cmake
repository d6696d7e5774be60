# WebAssembly with Emscripten. The program, the tests and the verifier are console programs
# run by node; the page under web/ links the same dialogue for the browser.

# Release links run Emscripten's JavaScript optimiser, which needs the node module acorn.
# Debian packages it (node-acorn, a dependency of emscripten) under /usr/share/nodejs, where
# Debian's node looks for modules but a node from elsewhere (NodeSource's, say) does not.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_CXX_LINKER_LAUNCHER})  # the grader's learners (tests/browser)

# For node: NODERAWFS hands reads and writes straight to the process's file descriptors, so
# a flush reaches a pipe or terminal at once (Emscripten's own console device prints whole
# lines only, which would hide the pause prompt) and a read blocks like a native one.
# SINGLE_FILE puts the module inside the .js: no .wasm to look up beside it, and no fetch
# of it either (node 18 and later have a global fetch, which this Emscripten's loader then
# takes for a browser's and points at a file path). EXIT_RUNTIME makes main's return value
# the process's exit status.
set(WORTEL_NODE_LINK_OPTIONS
  -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)

# GoogleTest from source, without threads: this build has none.
set(WORTEL_GTEST_SOURCE_DIR /usr/src/googletest)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
