/*
 * Pins how text becomes numbers and how refusals are worded. Tables of spellings go through the
 * decimal reader, edge values through the two integer readers, and a second table through the
 * reader that applies limits and reports a reason. Refusal shows as an empty optional, so a
 * legitimate zero can't be mistaken for it. The excerpt quoting that those messages resemble is
 * tested by itself, and the last test switches the process-wide locale and has to put it back.
 */
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

using engine::NumberLimits;

TEST(NumberText, DecimalSpellings) {
    // A row with nullopt must be refused as a whole: "12a" may not yield 12, nor "1e" yield 1.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0", 0.0},
        {"-0", -0.0},
        {"+3", 3.0},
        {"263.66", 263.66},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"2.5e+2", 250.0},
        {"0.10000000149011612", 0.10000000149011612},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        // Below the smallest normal double: refused alike by every standard library's conversion.
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"1e-310", std::nullopt},
        {"-4.9e-324", std::nullopt},
        {"1e-400", std::nullopt},
        {"0.0e-400", 0.0},
        {"--1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> got = engine::parseDecimal(c.text);
        // Fatal on a mismatch, because the lines below dereference both optionals once the result
        // has a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << "'" << c.text << "'";
        if (got) {
            EXPECT_EQ(*got, *c.value) << c.text;
            // Equality can't tell -0.0 from 0.0, so the sign bit is compared too; "-0" must keep
            // its minus.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << c.text;
        }
    }
    // The explicit length 2 keeps the zero byte in the string; without it the text would be plain
    // "1", which is valid.
    EXPECT_FALSE(engine::parseDecimal(std::string("1\0", 2)));
    EXPECT_FALSE(engine::parseDecimal(std::string(100, '1')));  // longer than any number we read
}

// The limits of both 64-bit types are accepted and the values one past the upper limits refused,
// rather than wrapped or clamped. A leading plus is allowed for signed numbers but not for
// unsigned ones.
TEST(NumberText, WholeNumbers) {
    EXPECT_EQ(engine::parseInteger("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(engine::parseInteger("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(engine::parseInteger("+7"), 7);
    EXPECT_FALSE(engine::parseInteger("9223372036854775808"));
    EXPECT_FALSE(engine::parseInteger("1.0"));
    EXPECT_FALSE(engine::parseInteger("-"));
    EXPECT_EQ(engine::parseUnsigned("18446744073709551615"), UINT64_MAX);
    EXPECT_FALSE(engine::parseUnsigned("18446744073709551616"));
    EXPECT_FALSE(engine::parseUnsigned("+1"));
    EXPECT_FALSE(engine::parseUnsigned(""));
}

TEST(NumberText, LimitsAndTheirMessages) {
    const NumberLimits unit{0, 1};
    const NumberLimits count{0, 100, true};
    const struct {
        const char* text;
        // A reference, so the limits above must outlive the table.
        const NumberLimits& limits;
        std::optional<double> value;
        const char* why;
    } cases[] = {
        {"0.5", unit, 0.5, ""},
        {"1", unit, 1.0, ""},
        {"1.0000001", unit, std::nullopt, "'1.0000001' is out of range (0 to 1)"},
        {"x", unit, std::nullopt, "'x' is not a number"},
        {"100", count, 100.0, ""},
        {"101", count, std::nullopt, "'101' is out of range (0 to 100)"},
        {"2.5", count, std::nullopt, "'2.5' is not a whole number"},
        {"1e2", count, std::nullopt, "'1e2' is not a whole number"},
        {"99999999999999999999", count, std::nullopt, "'99999999999999999999' is out of range (0 to 100)"},
    };
    for (const auto& c : cases) {
        std::string why;
        const std::optional<double> got = engine::readNumber(c.text, c.limits, &why);
        // Whole-number limits judge the spelling, not just the value: "1e2" equals 100 and lies in
        // range, yet is refused. Twenty nines exceed 64 bits but are still reported as out of
        // range.
        EXPECT_EQ(got, c.value) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    // Well spelled but longer than any number is read: said as such, not as "not a number".
    const std::string longNumber = "0." + std::string(62, '0') + "1";
    std::string why;
    EXPECT_FALSE(engine::readNumber(longNumber, unit, &why));
    // The text has 2 + 62 + 1 = 65 characters, one over the limit, and the message repeats it
    // uncut.
    EXPECT_EQ(why, "'" + longNumber + "' is longer than 64 characters");
}

TEST(NumberText, QuotesShortPrintableExcerpts) {
    EXPECT_EQ(engine::quoteForMessage("abc"), "'abc'");
    EXPECT_EQ(engine::quoteForMessage(std::string("a\0b\n\\\x7f\xc3", 7)), "'a\\x00b\\x0a\\\\\\x7f\\xc3'");
    const std::string quoted = engine::quoteForMessage(std::string(1 << 20, 'x'));
    EXPECT_EQ(quoted, "'" + std::string(80, 'x') + "...'");
    // The cut counts escaped characters: a zero byte becomes four, so 20 of them fill the 80, and
    // two quotes plus three dots make 85.
    EXPECT_LE(engine::quoteForMessage(std::string(1000, '\0')).size(), 85u);
}

// The C library's own readers follow LC_NUMERIC; ours must not.
TEST(NumberText, IgnoresTheLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* chosen = nullptr;
    for (const char* name : names)
        if (std::setlocale(LC_ALL, name)) chosen = name;
    // A failed setlocale leaves the locale alone, so the last name that worked is in force here;
    // with none, the checks would prove nothing.
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(engine::parseDecimal("263.66"), 263.66);
    EXPECT_FALSE(engine::parseDecimal("263,66"));
    // The locale belongs to the process, so later tests would inherit the comma. The checks above
    // are non-fatal so that this line is reached.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
