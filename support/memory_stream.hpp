// C streams over memory, so that the dialogue can run in process on a given input and what
// it writes can be read back: fmemopen and open_memstream where the C library has them, a
// temporary file where it does not (Windows). Every stream is binary: no line-end
// translation comes between the dialogue and the bytes read back. A stream can be used for
// one run after another; on Windows that reuses its temporary file, since making one costs
// far more than a run of the dialogue.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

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

}  // namespace wortel::support
