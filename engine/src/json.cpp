/*
 * Writes JSON straight into one string as the calls arrive, with no tree in between. One flag,
 * needComma_, links the calls: a finished value or closed container raises it, and the next key,
 * value or opening bracket writes the comma and lowers it. Nesting isn't checked, so the caller
 * must pair each begin with its end and give a key before each value in an object. Keys and
 * strings share one escaper, which replaces malformed UTF-8 instead of failing.
 */
#include "engine/json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    // C0 and C1 are left out because they could only start overlong forms, and leads above F4
    // would pass U+10FFFF. A stray continuation byte also falls through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads the following bytes without a check of its own.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800. Surrogates are
    // refused as well, such as ED A0 80, which gives 0xD800.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            // Bytes that are not UTF-8 would make the whole dump unreadable; they become U+FFFD.
            const std::size_t n = utf8SequenceLength(s, i);
            if (n == 0) {
                out += "\\ufffd";
                // Moves on by one byte only, so a valid character right after a broken sequence is
                // kept; a cut-off E2 82 yields two replacements.
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

// Lowering the flag here is what keeps a comma from following an opening bracket or a key's colon:
// an array of 1 and 2 comes out as [1,2].
void JsonWriter::separate() {
    if (needComma_) out_ += ',';
    needComma_ = false;
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
}

void JsonWriter::endObject() {
    out_ += '}';
    needComma_ = true;
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
}

void JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::key(std::string_view k) {
    separate();
    appendEscaped(out_, k);
    out_ += ':';
}

void JsonWriter::value(std::string_view s) {
    separate();
    appendEscaped(out_, s);
    needComma_ = true;
}

// Rounded to two decimals with trailing zeros dropped: 1, 0.5, 612.08. JSON has no NaN or
// infinity, so those are written as null.
void JsonWriter::value(double n) {
    if (!std::isfinite(n)) {
        null();
        return;
    }
    separate();
    char buf[512];  // room for every finite double in fixed notation
    std::snprintf(buf, sizeof buf, "%.2f", n);
    std::string_view text(buf);
    while (text.back() == '0') text.remove_suffix(1);
    // The point stops the dropping of zeros, so 100.00 becomes 100 and not 1.
    if (text.back() == '.') text.remove_suffix(1);
    // A small negative such as -0.001 prints as -0.00 and is trimmed to -0.
    if (text == "-0") text = "0";
    out_.append(text);
    needComma_ = true;
}

void JsonWriter::value(int n) {
    separate();
    out_ += std::to_string(n);
    needComma_ = true;
}

void JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::null() {
    separate();
    out_ += "null";
    needComma_ = true;
}

void JsonWriter::clear() {
    out_.clear();
    // Without this the next document would start with a comma.
    needComma_ = false;
}

}  // namespace engine
