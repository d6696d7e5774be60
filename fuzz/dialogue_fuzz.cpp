// Feeds arbitrary bytes to the dialogue as its standard input and checks what must hold for
// every input: the prompt comes first, and the run ends either with the pause prompt and
// status 0, or with the prompt alone, the no-number message and status 1.
//
// Each input runs a second time on an output that fills up before all of it fits: that run
// must write the start of the first run's output, end with the write-error message and
// status 1, and, when even the prompt did not fit, read nothing.
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>

#include "dialogue.hpp"
#include "memory_stream.hpp"

namespace {

using wortel::support::Capture;
using wortel::support::Input;

constexpr std::string_view prompt = " geef de wortelsq  \n";
constexpr std::string_view pause = "type enter to continue";
constexpr std::string_view no_number = "wortel: no number read\n";
constexpr std::string_view disk_full = "wortel: write error: No space left on device\n";

void require(bool holds) {
    if (!holds) std::abort();
}

// An output that takes `capacity` bytes and then fails as a full disk does: a write(2)
// that fills the disk takes what fits, and the next one fails with ENOSPC. glibc's cookie
// streams make one call per flush and take a short count as the failure, so a short write
// says why at once.
class FullAfter {
public:
    explicit FullAfter(std::size_t capacity)
        : capacity_(capacity),
          stream_(fopencookie(this, "w", {nullptr, &FullAfter::write, nullptr, nullptr})) {
        require(stream_ != nullptr);
    }
    FullAfter(const FullAfter&) = delete;
    FullAfter(FullAfter&&) = delete;
    FullAfter& operator=(const FullAfter&) = delete;
    FullAfter& operator=(FullAfter&&) = delete;
    ~FullAfter() {
        std::fclose(stream_);  // NOLINT(cppcoreguidelines-owning-memory): a C stream
    }

    std::FILE* stream() const { return stream_; }
    const std::string& written() const { return written_; }

private:
    static ssize_t write(void* cookie, const char* data, std::size_t size) {
        auto& self = *static_cast<FullAfter*>(cookie);
        const std::size_t room = self.capacity_ - self.written_.size();
        const std::size_t taken = size < room ? size : room;
        self.written_.append(data, taken);
        if (taken < size) errno = ENOSPC;
        return taken == 0 ? -1 : static_cast<ssize_t>(taken);
    }

    std::size_t capacity_;
    std::string written_;
    std::FILE* stream_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): bytes as characters
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Input in(text);
    Capture out;
    Capture err;
    const int status = wortel::dialogue(in.stream(), out.stream(), err.stream());
    const std::string written = out.text();
    const std::string complaint = err.text();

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

    // The same input on an output with room for less than all of it; how much less follows
    // from the input, so that a crash found here reproduces.
    const std::size_t room = std::accumulate(text.begin(), text.end(), std::size_t{0},
                                             [](std::size_t sum, char byte) {
                                                 return sum * 31 + static_cast<unsigned char>(byte);
                                             }) %
                             written.size();
    Input again(text);
    FullAfter full(room);
    Capture full_err;
    const int full_status = wortel::dialogue(again.stream(), full.stream(), full_err.stream());
    require(full_status == 1);
    require(full_err.text() == disk_full);
    require(full.written() == written.substr(0, room));
    if (room < prompt.size()) require(std::ftell(again.stream()) == 0);
    return 0;
}
