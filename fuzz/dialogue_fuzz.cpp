// Feeds arbitrary bytes to the dialogue as its standard input and checks what must hold for
// every input: the prompt comes first, and the run ends either with the pause prompt and
// status 0, or with the prompt alone, the no-number message and status 1.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dialogue.hpp"

namespace {

constexpr std::string_view prompt = " geef de wortelsq  \n";
constexpr std::string_view pause = "type enter to continue";
constexpr std::string_view no_number = "wortel: no number read\n";

void require(bool holds) {
    if (!holds) std::abort();
}

// A stream writing into memory, read back once closed. open_memstream hands over a buffer
// from malloc, which only free may release.
class Capture {
public:
    Capture() : stream_(open_memstream(&data_, &size_)) { require(stream_ != nullptr); }
    Capture(const Capture&) = delete;
    Capture(Capture&&) = delete;
    Capture& operator=(const Capture&) = delete;
    Capture& operator=(Capture&&) = delete;
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): see above
    ~Capture() { std::free(data_); }

    std::FILE* stream() const { return stream_; }
    std::string_view close() {
        std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
        return {data_, size_};
    }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // fmemopen wants a buffer it may own for the stream's life; one byte more keeps it
    // non-null for the empty input.
    std::vector<char> input(data, data + size);
    input.push_back('\0');
    std::FILE* in = fmemopen(input.data(), size, "r");
    require(in != nullptr);
    Capture out;
    Capture err;

    const int status = wortel::dialogue(in, out.stream(), err.stream());
    std::fclose(in);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
    const std::string_view written = out.close();
    const std::string_view complaint = err.close();

    require(written.substr(0, prompt.size()) == prompt);
    if (status == 0) {
        require(written.size() >= prompt.size() + pause.size());
        require(written.substr(written.size() - pause.size()) == pause);
        require(complaint.empty());
    } else {
        require(status == 1);
        require(written == prompt);
        require(complaint == no_number);
    }
    return 0;
}
