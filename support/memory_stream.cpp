#include "memory_stream.hpp"

#include <cstdlib>
#include <stdexcept>

namespace wortel::support {
namespace {

std::FILE* checked(std::FILE* stream) {
    if (stream == nullptr) throw std::runtime_error("cannot open a memory stream");
    return stream;
}

#if defined(_WIN32)
// tmpfile opens its file "wb+": binary, read and write.
std::FILE* temporary_file() { return checked(std::tmpfile()); }
#endif

}  // namespace

#if defined(_WIN32)

Input::Input(std::string_view text) : stream_(temporary_file()) {
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
        std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
        throw std::runtime_error("cannot write a temporary file");
    }
    std::rewind(stream_);
}

Capture::Capture() : stream_(temporary_file()) {}

std::string Capture::text() {
    std::fflush(stream_);
    const long end = std::ftell(stream_);
    std::string written(static_cast<std::size_t>(end), '\0');
    std::rewind(stream_);
    written.resize(std::fread(written.data(), 1, written.size(), stream_));
    std::fseek(stream_, 0, SEEK_END);
    return written;
}

#else

// fmemopen wants a buffer that lives as long as the stream, and one that is not null even
// for an empty input: a std::string always has its terminating byte.
Input::Input(std::string_view text)
    : text_(text), stream_(checked(fmemopen(text_.data(), text_.size(), "r"))) {}

Capture::Capture() : stream_(checked(open_memstream(&data_, &size_))) {}

std::string Capture::text() {
    std::fflush(stream_);  // open_memstream updates data_ and size_ when it flushes
    return {data_, size_};
}

#endif

Input::~Input() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
}

Capture::~Capture() {
    std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): malloc'd
    std::free(data_);
}

}  // namespace wortel::support
