// Reading the typed number: the conversion " %f" of scanf, done by the program itself so
// that every platform reads the same text as the same float.
//
// The rule is the C standard's. White space is skipped first (the C locale's: blank, \t,
// \n, \v, \f, \r). Then the input item is read: the longest run of characters that is a
// number, or the beginning of one, in one of the forms
//
//     [+-] digits [. digits] [(e|E) [+-] digits]        decimal, at least one digit
//     [+-] 0x hexdigits [. hexdigits] [(p|P) [+-] digits] hexadecimal, at least one hexdigit
//     [+-] INF | INFINITY                                any case
//     [+-] NAN | NAN( letters, digits, _ )               any case
//
// The character that ends the item is put back: the only character read and not used.
// When the item is not a whole number (the standard's example: "100ergs" stops after
// "100e", whose exponent has no digits) nothing is converted and the characters of the item
// are gone, as with scanf. The value is the float nearest to the exact value of the text,
// ties to even, with no double rounding on the way; a text of any length is read in
// bounded memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace wortel {

// What one read gave.
struct Reading {
    enum Outcome : std::uint8_t {
        number,      // `value` holds the number read
        no_number,   // the text is not a number, or the input ended first
        read_error,  // the input failed; `error` holds the system's errno
    };
    Outcome outcome = no_number;
    float value = 0.0f;
    int error = 0;
};

// Reads one number from `in` as " %f" does, with getc and at most one ungetc.
Reading read_number(std::FILE* in);

// The same read from a text in memory; `used` is set to how many characters it took (the
// one that ended the item is not taken).
Reading read_number(std::string_view text, std::size_t& used);

namespace reader {

// Adds to an exponent without leaving +-2^40, far beyond any float's, so that no text,
// however long, can make it overflow.
inline std::int64_t saturated(std::int64_t exponent, std::int64_t step) {
    constexpr std::int64_t bound = std::int64_t{1} << 40;
    return std::clamp(exponent + step, -bound, bound);
}

// A number as the text spelled it, before it is rounded: the first significant digits, and
// whether any digit after those was not zero. A float needs at most 113 significant decimal
// digits to tell it from a midpoint between two floats (the exact decimal value of such a
// midpoint has no more), 15 hexadecimal digits are 60 bits: anything beyond only decides
// which side of a midpoint the value lies on, and `sticky` keeps that.
struct Spelling {
    static constexpr int max_decimal_digits = 120;
    static constexpr int max_hex_digits = 15;

    enum Form : std::uint8_t { decimal, hexadecimal, infinity, nan };
    Form form = decimal;
    bool negative = false;
    // The significant digits kept, as digit values, without leading zeros. The value is
    // their integer times 10^exponent (decimal) or 2^exponent (hexadecimal).
    std::array<char, max_decimal_digits> digits{};
    int count = 0;
    bool sticky = false;
    std::int64_t exponent = 0;

    // Takes the next digit of the significand, before or after the point.
    void add(int digit, bool after_point) {
        // A hexadecimal digit is 4 binary places, a decimal one 1 decimal place.
        const int places = form == hexadecimal ? 4 : 1;
        const int kept = form == hexadecimal ? max_hex_digits : max_decimal_digits;
        if (count == 0 && digit == 0) {
            // A leading zero: after the point it moves the value down one place.
            if (after_point) exponent = saturated(exponent, -places);
        } else if (count < kept) {
            digits[static_cast<std::size_t>(count++)] = static_cast<char>(digit);
            if (after_point) exponent -= places;
        } else {
            // Beyond the digits kept: one more place before the point, and the sticky bit.
            if (!after_point) exponent = saturated(exponent, places);
            sticky = sticky || digit != 0;
        }
    }
};

// The float nearest to the value spelled, ties to even.
float rounded(const Spelling& spelling);

inline bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool is_digit(int c) { return c >= '0' && c <= '9'; }
inline int decimal_value(int c) { return is_digit(c) ? c - '0' : -1; }
inline int hex_value(int c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
inline int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The scanner, over any source of characters with get() (the next character as getc
// returns it, EOF at the end or on an error) and unget(c). One scan reads one item.
template <typename Source>
class Scanner {
public:
    explicit Scanner(Source& source) : source_(&source) {}

    // Skips white space and reads the item. True when the item is a whole number, whose
    // spelling is then in `spelling`.
    bool scan(Spelling& spelling) {
        spelling = Spelling{};
        next();
        while (is_space(c_)) next();
        if (c_ == '+' || c_ == '-') {
            spelling.negative = c_ == '-';
            next();
        }
        bool whole = false;
        if (lower(c_) == 'i') {
            spelling.form = Spelling::infinity;
            whole = word("inf") && (lower(c_) != 'i' || word("inity"));
        } else if (lower(c_) == 'n') {
            spelling.form = Spelling::nan;
            whole = word("nan") && (c_ != '(' || payload());
        } else {
            whole = digits(spelling);
        }
        if (c_ != EOF) source_->unget(c_);  // the one character read past the item
        return whole;
    }

private:
    void next() { c_ = source_->get(); }

    // Takes the letters of `text` as long as they come, in any case; true when all came.
    bool word(const char* text) {
        for (; *text != '\0'; ++text) {
            if (lower(c_) != *text) return false;
            next();
        }
        return true;
    }

    // After "nan(": letters, digits and _, then ")".
    bool payload() {
        next();
        while (is_digit(c_) || (lower(c_) >= 'a' && lower(c_) <= 'z') || c_ == '_') next();
        if (c_ != ')') return false;
        next();
        return true;
    }

    // A decimal or hexadecimal number, from its first digit or point.
    bool digits(Spelling& spelling) {
        bool seen_digit = false;
        if (c_ == '0') {
            next();
            if (lower(c_) != 'x') {
                seen_digit = true;  // a decimal number that starts with zero
            } else {
                next();
                spelling.form = Spelling::hexadecimal;  // "0x" is no digit yet
            }
        }
        const bool hex = spelling.form == Spelling::hexadecimal;
        seen_digit = significand(spelling) || seen_digit;
        if (!seen_digit) return false;
        if (lower(c_) != (hex ? 'p' : 'e')) return true;
        return exponent(spelling);
    }

    // Digits with at most one point; true when there was a digit.
    bool significand(Spelling& spelling) {
        const bool hex = spelling.form == Spelling::hexadecimal;
        bool seen_digit = false;
        bool after_point = false;
        for (;; next()) {
            if (c_ == '.' && !after_point) {
                after_point = true;
                continue;
            }
            const int digit = hex ? hex_value(c_) : decimal_value(c_);
            if (digit < 0) return seen_digit;
            seen_digit = true;
            spelling.add(digit, after_point);
        }
    }

    // After e or p: an optional sign and at least one decimal digit.
    bool exponent(Spelling& spelling) {
        next();
        const bool negative = c_ == '-';
        if (c_ == '+' || c_ == '-') next();
        if (!is_digit(c_)) return false;
        // Beyond a billion the value is infinite or zero whatever the digits say; the bound
        // keeps the sum from overflowing.
        std::int64_t value = 0;
        for (; is_digit(c_); next()) {
            value = std::min<std::int64_t>((value * 10) + (c_ - '0'), 1000000000);
        }
        spelling.exponent = saturated(spelling.exponent, negative ? -value : value);
        return true;
    }

    Source* source_;  // a pointer, not a reference, so that a Scanner stays assignable
    int c_ = EOF;
};

}  // namespace reader
}  // namespace wortel
