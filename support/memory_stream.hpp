// C streams over memory, so that the dialogue can run in process on a given input and what
// it writes can be read back: fmemopen and open_memstream where the C library has them, a
// temporary file where it does not (Windows). Every stream is binary: no line-end
// translation comes between the dialogue and the bytes read back.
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

private:
    std::string text_;  // fmemopen reads from it in place
    std::FILE* stream_;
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
    // Everything written so far.
    std::string text();

private:
    char* data_ = nullptr;  // open_memstream's buffer, from malloc
    std::size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace wortel::support
