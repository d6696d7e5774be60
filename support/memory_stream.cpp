// fopencookie is a GNU extension that musl (Emscripten's C library) has too.
#if !defined(_GNU_SOURCE)
#define _GNU_SOURCE  // NOLINT(bugprone-reserved-identifier): the C library's feature macro
#endif

#include "memory_stream.hpp"

#include <cerrno>
#include <cstdlib>
#if defined(_WIN32)
#include <io.h>
#endif
#include <stdexcept>

namespace wortel::support {
namespace {

std::FILE* checked(std::FILE* stream) {
    if (stream == nullptr) throw std::runtime_error("cannot open a memory stream");
    return stream;
}

}  // namespace

#if defined(_WIN32)

// tmpfile opens its file "wb+": binary, read and write. Each new input goes after the last
// one, so that reading it ends at the end of the file as reading standard input does.
Input::Input(std::string_view text) : stream_(checked(std::tmpfile())) { reset(text); }

void Input::reset(std::string_view text) {
    std::clearerr(stream_);
    std::fseek(stream_, 0, SEEK_END);
    const long start = std::ftell(stream_);
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size() ||
        std::fflush(stream_) != 0) {
        throw std::runtime_error("cannot write a temporary file");
    }
    std::fseek(stream_, start, SEEK_SET);
}

Capture::Capture() : stream_(checked(std::tmpfile())) {}

std::string Capture::text() {
    std::fflush(stream_);
    const long end = std::ftell(stream_);
    std::string written(static_cast<std::size_t>(end - start_), '\0');
    std::fseek(stream_, start_, SEEK_SET);
    written.resize(std::fread(written.data(), 1, written.size(), stream_));
    std::fseek(stream_, end, SEEK_SET);
    return written;
}

void Capture::clear() {
    std::clearerr(stream_);
    std::fseek(stream_, 0, SEEK_END);
    start_ = std::ftell(stream_);
}

void Capture::close() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

FullOutput::FullOutput(std::size_t capacity, int reason)
    : stream_(checked(std::fopen("NUL", "rb"))) {
    if (capacity != 0 || reason != ENOSPC) {
        throw std::invalid_argument("Windows outputs cannot fill up or choose their reason");
    }
}

// The C library reads the whole text into the stream's buffer at the first read; closing the
// descriptor then leaves the text to be read from the buffer, and the read after it fails.
// NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a C stream, closed by the destructor
FailingInput::FailingInput(std::string_view text, int reason) : stream_(checked(std::tmpfile())) {
    if (reason != EBADF) throw std::invalid_argument("Windows inputs fail with EBADF only");
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size() ||
        std::fseek(stream_, 0, SEEK_SET) != 0) {
        throw std::runtime_error("cannot write a temporary file");
    }
    if (!text.empty()) std::ungetc(std::getc(stream_), stream_);
    _close(_fileno(stream_));
}

#else

// fmemopen wants a buffer that lives as long as the stream, and one that is not null even
// for an empty input: a std::string always has its terminating byte.
Input::Input(std::string_view text) { reset(text); }

void Input::reset(std::string_view text) {
    if (stream_ != nullptr) std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory)
    text_ = text;
    stream_ = checked(fmemopen(text_.data(), text_.size(), "r"));
}

Capture::Capture() : stream_(checked(open_memstream(&data_, &size_))) {}

std::string Capture::text() {
    std::fflush(stream_);  // open_memstream updates data_ and size_ when it flushes
    return {data_, size_};
}

void Capture::clear() {
    close();
    data_ = nullptr;
    size_ = 0;
    stream_ = checked(open_memstream(&data_, &size_));
}

void Capture::close() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): malloc'd
    std::free(data_);
}

// A write that does not fit keeps what fits and fails: what a C library's stream sees of a
// full disk, where it writes the rest of a short write again and that fails. A cookie
// stream makes one call per flush (musl would drop the rest of a short count without a
// word), so the one call says it all.
FullOutput::FullOutput(std::size_t capacity, int reason)
    : capacity_(capacity),
      reason_(reason),
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a C stream, closed by the destructor
      stream_(checked(fopencookie(this, "w", {nullptr, &FullOutput::write, nullptr, nullptr}))) {}

ssize_t FullOutput::write(void* cookie, const char* data, std::size_t size) {
    auto& self = *static_cast<FullOutput*>(cookie);
    const std::size_t room = self.capacity_ - self.written_.size();
    if (size <= room) {
        self.written_.append(data, size);
        return static_cast<ssize_t>(size);
    }
    self.written_.append(data, room);
    if (self.reason_ != 0) errno = self.reason_;
    return -1;
}

FailingInput::FailingInput(std::string_view text, int reason)
    : text_(text),
      reason_(reason),
      // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a C stream, closed by the destructor
      stream_(checked(fopencookie(this, "r", {&FailingInput::read, nullptr, nullptr, nullptr}))) {}

ssize_t FailingInput::read(void* cookie, char* data, std::size_t size) {
    auto& self = *static_cast<FailingInput*>(cookie);
    const std::size_t rest = self.text_.size() - self.next_;
    if (rest == 0) {
        if (self.reason_ != 0) errno = self.reason_;
        return -1;
    }
    const std::size_t given = size < rest ? size : rest;
    self.text_.copy(data, given, self.next_);
    self.next_ += given;
    return static_cast<ssize_t>(given);
}

#endif

std::string unread(std::FILE* in) {
    std::string rest;
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) rest += static_cast<char>(c);
    return rest;
}

FailingInput::~FailingInput() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

FullOutput::~FullOutput() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

Input::~Input() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

Capture::~Capture() { close(); }

}  // namespace wortel::support
