// The one reader of numbers in text. The spelling is checked here by hand, so that what is accepted
// never depends on the locale or the C library; the checked text is then converted by a stream in
// the classic locale, which rounds correctly on every standard library we build with (the browser
// build's has no floating-point from_chars).
#include "engine/number_text.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace engine {
namespace {

// Longer spellings are refused: no number we read needs more, and a huge word costs nothing to refuse.
constexpr std::size_t kLongestNumber = 64;
constexpr std::size_t kQuoteLength = 80;  // characters of the quoted text, escapes included

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when `text` is [+-]? digits [. digits] [(e|E) [+-]? digits], with a digit before or after the
// point.
bool spelledAsDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

// A nonzero digit in the mantissa (before any exponent).
bool hasNonzeroDigit(std::string_view text) {
    for (const char c : text.substr(0, text.find_first_of("eE")))
        if (c >= '1' && c <= '9') return true;
    return false;
}

std::string formatLimit(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", v);
    return buffer;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (text.size() > kLongestNumber || !spelledAsDecimal(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // A stream fails on a value beyond a double (and, in some standard libraries, on one below the
    // smallest normal double); the spelling check above already ruled out the rest.
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    // Below the smallest normal double (1e-310, or 1e-400 that rounds to 0) one standard library
    // gives the tiny value and another fails: refused on every build alike.
    if (std::fabs(value) < std::numeric_limits<double>::min() && hasNonzeroDigit(text)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    if (text.empty() || text.size() > kLongestNumber) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::optional<std::uint64_t> magnitude = parseUnsigned(text);
    if (!magnitude) return std::nullopt;
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (*magnitude > kLargest + (negative ? 1 : 0)) return std::nullopt;
    if (negative) return static_cast<std::int64_t>(0 - *magnitude);
    return static_cast<std::int64_t>(*magnitude);
}

std::optional<double> readNumber(std::string_view text, const NumberLimits& limits, std::string* why) {
    const auto refuse = [&](const std::string& reason) -> std::optional<double> {
        if (why) *why = quoteForMessage(text) + reason;
        return std::nullopt;
    };
    const std::string range = " (" + formatLimit(limits.low) + " to " + formatLimit(limits.high) + ")";
    std::optional<double> value;
    if (limits.whole) {
        if (const std::optional<std::int64_t> whole = parseInteger(text)) {
            value = static_cast<double>(*whole);
        } else if (spelledAsDecimal(text) && text.find_first_of(".eE") == std::string_view::npos) {
            return refuse(" is out of range" + range);  // digits only, beyond 64 bits
        } else {
            return refuse(" is not a whole number");
        }
    } else {
        value = parseDecimal(text);
        // Well spelled, with a negative exponent: nearer to zero than the smallest normal double.
        const bool tiny = text.size() <= kLongestNumber && spelledAsDecimal(text) &&
                          (text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos);
        if (!value && tiny) return refuse(" is too near to zero (other than 0, at least 2.2250738585e-308)");
        if (!value && text.size() > kLongestNumber && spelledAsDecimal(text))
            return refuse(" is longer than " + std::to_string(kLongestNumber) + " characters");
        if (!value) return refuse(" is not a number");
    }
    if (*value < limits.low || *value > limits.high) return refuse(" is out of range" + range);
    return value;
}

std::string quoteForMessage(std::string_view text) {
    std::string inner;
    bool cut = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        char piece[8] = {c, '\0'};
        if (c == '\\') {
            std::snprintf(piece, sizeof piece, "\\\\");
        } else if (u < 0x20 || u >= 0x7f) {
            std::snprintf(piece, sizeof piece, "\\x%02x", u);
        }
        const std::string_view p(piece);
        if (inner.size() + p.size() > kQuoteLength) {
            cut = true;
            break;
        }
        inner += p;
    }
    return "'" + inner + (cut ? "...'" : "'");
}

}  // namespace engine
