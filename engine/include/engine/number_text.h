#pragma once
// Numbers read from text: scripts, options, particle files and the store all read them here, so
// they accept the same spellings everywhere. The reader is strict and ignores the C locale: an
// optional sign, decimal digits with an optional '.' fraction, an optional exponent, and nothing
// else (no spaces, no "inf", "nan", hex or thousands separators).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A finite number spelt as above; nullopt for anything else, including values beyond a double.
std::optional<double> parseDecimal(std::string_view text);

// Decimal digits with an optional sign that fit a 64-bit integer.
std::optional<std::int64_t> parseInteger(std::string_view text);

// Decimal digits only (no sign) that fit an unsigned 64-bit integer.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// The one check of a number with limits, inclusive at both ends. `whole` asks for an integer.
struct NumberLimits {
    double low;
    double high;
    bool whole = false;
};

// The value of `text` within `limits`; otherwise nullopt, and `why` (when given) says what is wrong,
// quoting the text as quoteForMessage does.
std::optional<double> readNumber(std::string_view text, const NumberLimits& limits, std::string* why);

// `text` for a message: in single quotes, cut to about 80 characters with "..." marking the cut,
// control bytes (NUL among them) and bytes 0x7f-0xff written as \xNN, so that a message is one
// short, printable line whatever the text holds.
std::string quoteForMessage(std::string_view text);

}  // namespace engine
