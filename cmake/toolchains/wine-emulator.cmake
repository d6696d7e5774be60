# Windows programs run under wine, with the loader WORTEL_WINE that the toolchain file found.
# Each build tree gets a wine prefix of its own, and wine's chatter is switched off so that
# the tests see only what the program writes.
set(CMAKE_CROSSCOMPILING_EMULATOR
  env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
  ${WORTEL_WINE})
