// The program's standard streams in the page, without Emscripten's file system: the page
// hands each byte typed to standard input and takes each byte written to standard output
// and error (Module.stdin, .stdout, .stderr, one byte a call, as Emscripten's own devices
// take them). The C library asks for nothing else of the streams: no files are opened and
// the standard streams are never closed or moved.
//
// The page cannot block while it waits for the person to type: with Asyncify the
// program's read suspends instead, the browser goes on drawing and taking keystrokes, and
// the read resumes once the page has a line (or the end of input) for it
// (Module.inputReady). A read then takes what has been typed, up to the room it has; none
// at all is the end of input.
mergeInto(LibraryManager.library, {
  // The WASI numbers of the two errors these calls can give.
  $pageErrno: { EBADF: 8, ESPIPE: 70 },

  fd_read__deps: ['$pageErrno'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd !== 0) return pageErrno.EBADF;
    return Asyncify.handleAsync(function() {
      return Module['inputReady']().then(function() {
        var count = 0;
        for (var i = 0; i < iovcnt; i++) {
          var start = HEAPU32[(iov + 8 * i) >> 2];
          var room = HEAPU32[(iov + 8 * i + 4) >> 2];
          for (var j = 0; j < room; j++) {
            var byte = Module['stdin']();
            if (byte === null || byte === undefined) {
              HEAPU32[pnum >> 2] = count;
              return 0;
            }
            HEAPU8[start + j] = byte;
            count++;
          }
        }
        HEAPU32[pnum >> 2] = count;
        return 0;
      });
    });
  },

  fd_write__deps: ['$pageErrno'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    var put = fd === 1 ? Module['stdout'] : fd === 2 ? Module['stderr'] : null;
    if (!put) return pageErrno.EBADF;
    var count = 0;
    for (var i = 0; i < iovcnt; i++) {
      var start = HEAPU32[(iov + 8 * i) >> 2];
      var length = HEAPU32[(iov + 8 * i + 4) >> 2];
      for (var j = 0; j < length; j++) put(HEAPU8[start + j]);
      count += length;
    }
    HEAPU32[pnum >> 2] = count;
    return 0;
  },

  // A terminal's streams cannot seek.
  fd_seek__deps: ['$pageErrno'],
  fd_seek: function(fd, offsetLow, offsetHigh, whence, newOffset) {
    return pageErrno.ESPIPE;
  },

  fd_close: function(fd) {
    return 0;
  },
});
