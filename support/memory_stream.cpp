#include "memory_stream.hpp"

#include <cstdlib>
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

#endif

Input::~Input() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

Capture::~Capture() { close(); }

}  // namespace wortel::support
