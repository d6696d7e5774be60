// The reader against the C standard's rule for " %f": every form of a number and its edges,
// and the midpoints between floats, where reading through a double first or a C library's
// shortcut would round the wrong way. The expected floats come from the texts' construction.
#include "reader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "float_bits.hpp"
#include "memory_stream.hpp"
#include "typed_numbers.hpp"

namespace {

using wortel::Reading;
using wortel::support::TypedNumber;

// Reads each text from a C stream, as the program does, and then the rest of the stream.
void expect_read(const std::vector<TypedNumber>& cases) {
    wortel::support::Input in("");
    for (const TypedNumber& typed : cases) {
        in.reset(typed.text);
        const Reading reading = wortel::read_number(in.stream());
        const std::string rest = wortel::support::unread(in.stream());
        const std::string shown = typed.text.size() < 200
                                      ? typed.text
                                      : typed.text.substr(0, 200) + "... (" +
                                            std::to_string(typed.text.size()) + " characters)";
        EXPECT_EQ(reading.outcome, typed.number ? Reading::number : Reading::no_number)
            << "text: " << shown;
        if (typed.number && reading.outcome == Reading::number) {
            EXPECT_TRUE(wortel::reads_as(reading.value, wortel::from_bits(typed.bits)))
                << "text: " << shown << "\nread " << std::hexfloat << reading.value << ", expected "
                << wortel::from_bits(typed.bits);
        }
        EXPECT_EQ(rest, typed.rest) << "text: " << shown;
    }
}

TEST(Reader, FormsAndTheirEdges) { expect_read(wortel::support::typed_numbers()); }

TEST(Reader, MidpointsBetweenFloats) { expect_read(wortel::support::halfway_numbers()); }

// The construction behind the midpoint cases, checked on values known by heart.
TEST(Reader, ExactDecimalOfBinaryFractions) {
    using wortel::support::exact_decimal;
    EXPECT_EQ(exact_decimal(1, -1), "0.5");
    EXPECT_EQ(exact_decimal(0, 0), "0");
    EXPECT_EQ(exact_decimal(16777217, 0), "16777217");
    EXPECT_EQ(exact_decimal(3, 3), "24");
    EXPECT_EQ(exact_decimal(16777217, -23), "2.00000011920928955078125");
    // 3 * 2^-150, halfway between the two smallest subnormal floats.
    EXPECT_EQ(exact_decimal(3, -150),
              "0.000000000000000000000000000000000000000000002101947696487225606385594374934874"
              "196920392912814773657635602425834686624028790902229957282543182373046875");
}

// A failed read is neither the absence of a number nor a number: the caller must be able to
// tell. That holds when a whole number of any form came before the failure, since the text
// was not read to its end, and for a stream that fails without a reason, which gets one.
TEST(Reader, ReadErrorIsNotNoNumberNorANumber) {
    struct Case {
        const char* text;
        int reason;
    };
    std::vector<Case> cases;
    for (const char* text :
         {"", " \n", "2", "2.5", "-.5e1", "1e5", "0x1p3", "inf", "INFINITY", "nan", "nan(x)"}) {
        cases.push_back({text, EBADF});
        if (wortel::support::FailingInput::any_reason) cases.push_back({text, 0});
    }
    for (const Case& read : cases) {
        const wortel::support::FailingInput in(read.text, read.reason);
        const Reading reading = wortel::read_number(in.stream());
        EXPECT_EQ(reading.outcome, Reading::read_error)
            << "text '" << read.text << "', then errno " << read.reason;
        EXPECT_EQ(reading.error, read.reason != 0 ? read.reason : EIO)
            << "text '" << read.text << "', then errno " << read.reason;
    }
}

}  // namespace
