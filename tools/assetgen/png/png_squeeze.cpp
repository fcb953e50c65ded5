/*
 * Reads a PNG into its chunks, undoes the row filters of the image data, then tries several pairs
 * of filter choice and zlib strategy and keeps the smallest result. Data passes from readChunks
 * through inflateAll and unfilter to refilter and deflateAll, and writeChunk builds the new file.
 * The steps that can fail return an empty optional, which squeezePng answers with the input string
 * unchanged, so a caller gets either a smaller file or its own bytes back. No state outlives a
 * call.
 */
#include "png_squeeze.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Each byte is widened to 32 bits before its shift, since 0x89 << 24 would not fit a signed int.
// The bytes 00 00 01 02 give 258.
std::uint32_t readBigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length and CRC are not stored: readChunks has checked them and writeChunk works them out
// again.
struct Chunk {
    std::string type;
    std::string data;
};

// The file's chunks in order, or nothing when the file is not a whole, well-formed PNG.
std::optional<std::vector<Chunk>> readChunks(const std::string& png) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(png.data());
    if (png.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes)) return {};
    std::vector<Chunk> chunks;
    std::size_t at = kSignature.size();
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    // The condition also keeps the subtraction below from wrapping under zero.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = readBigEndian(bytes + at);
        if (length > png.size() - at - 12) return {};
        Chunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
        // The CRC covers the type and the data but not the length field, hence the start at +4 and
        // the four extra bytes.
        const uLong crc = crc32(0, bytes + at + 4, length + 4);
        if (crc != readBigEndian(bytes + at + 8 + length)) return {};
        at += 12 + length;
        chunks.push_back(std::move(chunk));
        // IEND has to be the last thing in the file; bytes after it make the whole file count as
        // unreadable.
        if (chunks.back().type == "IEND") return at == png.size() ? std::optional(chunks) : std::nullopt;
    }
    // Reached when the bytes run out before an IEND chunk.
    return {};
}

// Succeeds only when the data unpacks to exactly `expected` bytes: a longer stream makes
// uncompress fail, a shorter one is caught by the size check. unfilter relies on this, as it
// indexes rows without checking bounds.
std::optional<Bytes> inflateAll(const std::string& data, std::size_t expected) {
    Bytes out(expected);
    uLongf size = static_cast<uLongf>(expected);
    if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(data.data()), data.size()) != Z_OK) return {};
    if (size != expected) return {};
    return out;
}

std::optional<Bytes> deflateAll(const Bytes& raw, int strategy) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, strategy) != Z_OK) return {};
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can take
    // in everything.
    Bytes out(deflateBound(&z, raw.size()));
    z.next_in = const_cast<Bytef*>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    // total_out is read before deflateEnd releases the stream's state.
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END) return {};
    return out;
}

// Picks whichever of the three neighbours lies nearest to a + b - c. Ties go to a, then b, an
// order the PNG format fixes. With a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and
// 0, and c is returned.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// One byte of a row filtered with `filter`: x the byte, a the byte one pixel left, b the byte
// above, c the byte above and left (0 outside the picture).
std::uint8_t filterByte(int filter, int x, int a, int b, int c) {
    // The casts keep the low eight bits, so differences wrap modulo 256. The average for filter 3
    // is taken on ints, so a + b does not wrap before it is halved.
    switch (filter) {
        case 1: return static_cast<std::uint8_t>(x - a);
        case 2: return static_cast<std::uint8_t>(x - b);
        case 3: return static_cast<std::uint8_t>(x - (a + b) / 2);
        case 4: return static_cast<std::uint8_t>(x - paeth(a, b, c));
        default: return static_cast<std::uint8_t>(x);
    }
}

// The picture's rows without their filters, each `rowBytes` long.
struct Rows {
    std::size_t rowBytes = 0;
    std::size_t pixelBytes = 1;  // the distance to "the byte one pixel left"
    std::vector<Bytes> rows;
};

std::optional<Rows> unfilter(const Bytes& filtered, std::size_t rowBytes, std::size_t pixelBytes, std::size_t height) {
    Rows out{rowBytes, pixelBytes, {}};
    // The row above the first one counts as all zeros.
    Bytes previous(rowBytes, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = filtered.data() + y * (rowBytes + 1);
        const int filter = in[0];
        if (filter > 4) return {};
        Bytes row(rowBytes);
        // Runs left to right because `a` must be a byte already restored in this same row.
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
            const int b = previous[i];
            const int c = i >= pixelBytes ? previous[i - pixelBytes] : 0;
            // Undoing a filter adds back what filtering took away.
            const int predicted = static_cast<std::uint8_t>(0 - filterByte(filter, 0, a, b, c));
            // Filtering a zero yields the negated prediction, so negating again gives the
            // prediction itself. With filter 1 and a=200, filterByte returns 56 and predicted is
            // 200; a stored 100 then becomes 300, which wraps to 44.
            row[i] = static_cast<std::uint8_t>(in[1 + i] + predicted);
        }
        // Copied before the move on the next line empties `row`.
        previous = row;
        out.rows.push_back(std::move(row));
    }
    return out;
}

// The rows filtered again: with one filter for every row (0-4), or (-1) with each row's filter
// chosen as the one whose bytes, read as signed, sum smallest in magnitude.
Bytes refilter(const Rows& picture, int fixedFilter) {
    Bytes out;
    out.reserve(picture.rows.size() * (picture.rowBytes + 1));
    const Bytes none(picture.rowBytes, 0);
    Bytes candidate(picture.rowBytes), best(picture.rowBytes);
    for (std::size_t y = 0; y < picture.rows.size(); ++y) {
        const Bytes& row = picture.rows[y];
        const Bytes& above = y > 0 ? picture.rows[y - 1] : none;
        // -1 means no filter has been tried for this row, so the first candidate is always taken.
        // On equal cost the lower filter number stays.
        long bestCost = -1;
        int bestFilter = 0;
        for (int filter = 0; filter <= 4; ++filter) {
            if (fixedFilter >= 0 && filter != fixedFilter) continue;
            long cost = 0;
            for (std::size_t i = 0; i < picture.rowBytes; ++i) {
                const std::size_t left = picture.pixelBytes;
                const int a = i >= left ? row[i - left] : 0;
                const int c = i >= left ? above[i - left] : 0;
                candidate[i] = filterByte(filter, row[i], a, above[i], c);
                // Read as signed, 255 costs 1 and 128 costs 128, so small steps down are as cheap
                // as small steps up.
                cost += std::abs(static_cast<int>(static_cast<std::int8_t>(candidate[i])));
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
                // Swapping avoids a copy; the old contents left in `candidate` are overwritten in
                // full by the next filter.
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestFilter));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

std::string writeChunk(const std::string& type, const std::string& data) {
    std::string out;
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out += type;
    out += data;
    // The second call carries on from the first, giving one CRC over type and data. `type` must be
    // four characters long.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
    return out;
}

}  // namespace

std::string squeezePng(const std::string& png) {
    const std::optional<std::vector<Chunk>> chunks = readChunks(png);
    if (!chunks || chunks->empty() || chunks->front().type != "IHDR" || chunks->front().data.size() != 13) return png;
    const auto* header = reinterpret_cast<const std::uint8_t*>(chunks->front().data.data());
    const std::size_t width = readBigEndian(header), height = readBigEndian(header + 4);
    const int depth = header[8], colourType = header[9], interlace = header[12];
    // Colour types other than 2, 4 and 6 count as one channel.
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    if (interlace != 0 || (depth != 8 && depth != 16) || width == 0 || height == 0) return png;
    // At least 1, since depths under 8 were turned away above; four channels at 16 bits give 8.
    const std::size_t pixelBytes = static_cast<std::size_t>(channels * depth / 8);
    const std::size_t rowBytes = width * pixelBytes;

    std::string compressed;
    for (const Chunk& chunk : *chunks)
        if (chunk.type == "IDAT") compressed += chunk.data;
    // The IDAT chunks form one zlib stream, so they are joined before unpacking. Each row has a
    // filter byte in front: 100 x 50 pixels of 8-bit RGB need 50 * 301 = 15050 bytes.
    const std::optional<Bytes> filtered = inflateAll(compressed, height * (rowBytes + 1));
    if (!filtered) return png;
    const std::optional<Rows> picture = unfilter(*filtered, rowBytes, pixelBytes, height);
    if (!picture) return png;

    // The choices that pack best for drawn art, each tried at the highest level; the smallest wins.
    std::optional<Bytes> smallest;
    for (const int filter : {-1, 0, 1, 4}) {
        const Bytes raw = refilter(*picture, filter);
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
            std::optional<Bytes> packed = deflateAll(raw, strategy);
            if (packed && (!smallest || packed->size() < smallest->size())) smallest = std::move(packed);
        }
    }
    // Compares image data only, and a tie keeps the original file.
    if (!smallest || smallest->size() >= compressed.size()) return png;

    std::string out(kSignature.begin(), kSignature.end());
    bool dataWritten = false;
    for (const Chunk& chunk : *chunks) {
        if (chunk.type != "IDAT") {
            out += writeChunk(chunk.type, chunk.data);
        } else if (!dataWritten) {
            // All the new data goes where the first IDAT stood, and later IDAT chunks are dropped
            // because their content is already in it.
            out += writeChunk("IDAT", std::string(smallest->begin(), smallest->end()));
            dataWritten = true;
        }
    }
    return out;
}

}  // namespace assetgen
