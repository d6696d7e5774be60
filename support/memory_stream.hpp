// C streams over memory, so that the dialogue can run in process on a given input and what
// it writes can be read back: fmemopen and open_memstream where the C library has them, a
// temporary file where it does not (Windows). Every stream is binary: no line-end
// translation comes between the dialogue and the bytes read back. A stream can be used for
// one run after another; on Windows that reuses its temporary file, since making one costs
// far more than a run of the dialogue.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#if !defined(_WIN32)
#include <sys/types.h>
#endif

namespace wortel::support {

// A stream to read `text` from, as the dialogue reads standard input.
class Input {
public:
    explicit Input(std::string_view text);
    Input(const Input&) = delete;
    Input(Input&&) = delete;
    Input& operator=(const Input&) = delete;
    Input& operator=(Input&&) = delete;
    ~Input();

    std::FILE* stream() const { return stream_; }
    // From now on the stream reads `text`, from its start.
    void reset(std::string_view text);

private:
    std::string text_;  // fmemopen reads from it in place
    std::FILE* stream_ = nullptr;
};

// A stream that keeps what is written to it.
class Capture {
public:
    Capture();
    Capture(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture& operator=(Capture&&) = delete;
    ~Capture();

    std::FILE* stream() const { return stream_; }
    // Everything written since the stream was made or last cleared.
    std::string text();
    // Forgets what was written so far.
    void clear();

private:
    void close();

#if defined(_WIN32)
    long start_ = 0;  // where this run's text starts in the temporary file
#else
    char* data_ = nullptr;  // open_memstream's buffer, from malloc
    std::size_t size_ = 0;
#endif
    std::FILE* stream_ = nullptr;
};

// What is left to read of a stream: all of it, to its end.
std::string unread(std::FILE* in);

// An output that takes `capacity` bytes and then fails, as a full disk does: what fits is
// kept, and the write that finds no room fails with `reason` (ENOSPC by default; 0 fails
// without setting errno, as a stream that does not say why). Windows' C library has no
// streams of the program's own making: there the output is a device opened for reading,
// which takes nothing (capacity 0) and fails with whatever reason that C library gives.
class FullOutput {
public:
    explicit FullOutput(std::size_t capacity, int reason = ENOSPC);
    FullOutput(const FullOutput&) = delete;
    FullOutput(FullOutput&&) = delete;
    FullOutput& operator=(const FullOutput&) = delete;
    FullOutput& operator=(FullOutput&&) = delete;
    ~FullOutput();

    std::FILE* stream() const { return stream_; }
    // What got written before the output filled up.
    const std::string& written() const { return written_; }

    // Whether outputs can take some bytes before they fail, and choose their reason (all
    // but Windows).
    static constexpr bool fills_up =
#if defined(_WIN32)
        false;
#else
        true;
#endif

private:
#if !defined(_WIN32)
    static ssize_t write(void* cookie, const char* data, std::size_t size);
    std::size_t capacity_;
    int reason_;
#endif
    std::string written_;
    std::FILE* stream_ = nullptr;
};

// An input that gives `text` and then fails when it is read further, as a standard input
// does whose terminal went away: the read after the text fails with `reason` (0: without
// setting errno, as a stream that does not say why). On Windows, which has no streams of
// the program's own making, the text is buffered from a temporary file whose descriptor is
// then closed under the stream: the reason is EBADF, and no other can be chosen. Make it
// after every other stream of a test, so that no file opened later takes that descriptor's
// number.
class FailingInput {
public:
    explicit FailingInput(std::string_view text = "", int reason = EBADF);
    FailingInput(const FailingInput&) = delete;
    FailingInput(FailingInput&&) = delete;
    FailingInput& operator=(const FailingInput&) = delete;
    FailingInput& operator=(FailingInput&&) = delete;
    ~FailingInput();

    std::FILE* stream() const { return stream_; }

    // Whether the reason can be chosen (all but Windows).
    static constexpr bool any_reason =
#if defined(_WIN32)
        false;
#else
        true;
#endif

private:
#if !defined(_WIN32)
    static ssize_t read(void* cookie, char* data, std::size_t size);
    std::string text_;
    std::size_t next_ = 0;
    int reason_;
#endif
    std::FILE* stream_ = nullptr;
};

}  // namespace wortel::support
