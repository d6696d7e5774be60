// Reading standard input in the browser. The page cannot block while it waits for the
// person to type: with Asyncify the program's read suspends instead, the browser goes on
// drawing and taking keystrokes, and the read resumes once the page has a line (or the end
// of input) for it. Emscripten's own fd_read, wrapped; every other call is unchanged.
mergeInto(LibraryManager.library, {
  fd_read__deps: ['$SYSCALLS', '$FS'],
  fd_read: function(fd, iov, iovcnt, pnum) {
    return Asyncify.handleAsync(function() {
      return Module['inputReady'](fd).then(function() {
        try {
          var stream = SYSCALLS.getStreamFromFD(fd);
          HEAP32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
          return 0;
        } catch (e) {
          if (!(e instanceof FS.ErrnoError)) throw e;
          return e.errno;
        }
      });
    });
  },
});
