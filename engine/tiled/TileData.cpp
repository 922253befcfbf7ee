/*
 * Decodes the text of a tile layer's data into cells, from CSV or from base64 that may be
 * compressed. CSV goes straight to cells; base64 passes through bytes, then optional inflation,
 * then groups of four bytes per cell. Either route yields at most one cell more than expected,
 * which bounds the result and still lets a surplus show. Success does not mean the count is right:
 * too few cells, or that one extra, also return true, and only the size of `cells` tells.
 */
#include "engine/tiled/TileData.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace rpg::tiled {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool DecodeCsv(std::string_view text, size_t expected, std::vector<Cell>& cells,
               std::string& error) {
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
    };
    skipSpace();
    // Blank text means no cells, not a fault.
    if (i == text.size()) return true;
    // With 4 expected, "1,2,3,4,5,6" ends here holding 5 cells, and the rest is not read. A
    // trailing comma within the limit is a fault, as the next turn finds no digits.
    while (cells.size() <= expected) {
        skipSpace();
        uint64_t gid = 0;
        size_t start = i;
        // The bound is tested before each digit, so gid is at most 4294967295 when multiplied and
        // cannot overflow 64 bits; 4294967296 leaves the loop just past the bound and is refused
        // below.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && gid <= 0xFFFFFFFFu)
            gid = gid * 10 + uint64_t(text[i++] - '0');
        if (i == start || gid > 0xFFFFFFFFu) {
            size_t end = start;
            while (end < text.size() && end - start < 12 && text[end] != ',' && !IsSpace(text[end]))
                ++end;
            error = "CSV value " + std::to_string(cells.size() + 1) +
                    ": expected a gid (a whole number from 0 to 4294967295), got \"" +
                    std::string(text.substr(start, end - start)) + "\"";
            return false;
        }
        cells.push_back(Cell::Decode(uint32_t(gid)));
        skipSpace();
        if (i == text.size()) return true;
        if (text[i] != ',') {
            error = "CSV value " + std::to_string(cells.size()) + ": expected a comma after it";
            return false;
        }
        ++i;
    }
    return true;
}

int Base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool DecodeBase64(std::string_view text, std::string& bytes, std::string& error) {
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int digit = Base64Digit(c);
        if (digit < 0 || padding > 0) {
            error = "base64 data: unexpected character '" + std::string(1, c) + "' at offset " +
                    std::to_string(i);
            return false;
        }
        // Four digits of 6 bits make three bytes, taken from the top; the casts to char drop the
        // higher bits. "AQAA" has the digits 0, 16, 0, 0, so the bits are 65536 and the bytes 1,
        // 0, 0.
        bits = (bits << 6) | uint32_t(digit);
        if (++count == 4) {
            bytes.push_back(char(bits >> 16));
            bytes.push_back(char(bits >> 8));
            bytes.push_back(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // One digit left over carries 6 bits, too few for a byte. Two carry 12 and three carry 18, so
    // the shifts below drop the spare 4 or 2 low bits. Missing padding is accepted.
    if (count == 1 || padding > 2) {
        error = "base64 data: it ends in the middle of a byte";
        return false;
    }
    if (count == 2) bytes.push_back(char(bits >> 4));
    if (count == 3) {
        bytes.push_back(char(bits >> 10));
        bytes.push_back(char(bits >> 2));
    }
    return true;
}

// Inflates zlib or gzip data, stopping once it exceeds `limit` bytes.
bool Inflate(const std::string& in, size_t limit, std::string& out, std::string& error) {
    z_stream stream{};
    // 32 lets zlib take either header, as Tiled's own reader does.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = uInt(in.size());
    out.resize(std::min<size_t>(limit, 1 << 16));
    int status = Z_OK;
    while (true) {
        // The buffer starts at 64 KiB, or the limit if less, and doubles when full. At the limit
        // the loop ends with the status still Z_OK, which counts as success below.
        if (stream.total_out == out.size()) {
            if (out.size() >= limit) break;
            out.resize(std::min(limit, out.size() * 2));
        }
        // Set again on each turn, since a resize may move the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - stream.total_out);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) break;
        if (status != Z_OK) break;
    }
    out.resize(stream.total_out);
    std::string message = stream.msg ? stream.msg : "";
    inflateEnd(&stream);
    if (status == Z_STREAM_END || (status == Z_OK && out.size() >= limit)) return true;
    if (status == Z_BUF_ERROR)
        error = "the compressed data ends early";
    else
        error = "the compressed data is damaged" + (message.empty() ? "" : " (" + message + ")");
    return false;
}

}  // namespace

bool DecodeTileText(std::string_view text, std::string_view encoding, std::string_view compression,
                    size_t expected, std::vector<Cell>& cells, std::string& error) {
    cells.clear();
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "compression \"" + std::string(compression) + "\" needs base64 encoding";
            return false;
        }
        cells.reserve(expected);
        return DecodeCsv(text, expected, cells, error);
    }
    if (encoding != "base64") {
        error = "unknown encoding \"" + std::string(encoding) + "\" (expected csv or base64)";
        return false;
    }
    if (compression == "zstd") {
        error = "zstd-compressed layer data is not supported; save the map with zlib or gzip";
        return false;
    }
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        error = "unknown compression \"" + std::string(compression) +
                "\" (expected zlib or gzip, or none)";
        return false;
    }
    std::string bytes;
    if (!DecodeBase64(text, bytes, error)) return false;
    if (!compression.empty()) {
        std::string inflated;
        // Leaves room for one cell past the expected count: 100 cells give a limit of 404 bytes.
        // The limit is a multiple of 4, so data cut there still passes the check for whole gids.
        if (!Inflate(bytes, (expected + 1) * 4, inflated, error)) return false;
        bytes = std::move(inflated);
    }
    if (bytes.size() % 4 != 0) {
        error = "the decoded data is " + std::to_string(bytes.size()) +
                " bytes, not a whole number of 4-byte gids";
        return false;
    }
    size_t count = std::min(bytes.size() / 4, expected + 1);
    cells.resize(count);
    // Unsigned bytes, joined lowest first whatever the machine's own byte order: 1, 0, 0, 128
    // gives 0x80000001.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < count; ++i, data += 4)
        cells[i] = Cell::Decode(uint32_t(data[0]) | uint32_t(data[1]) << 8 |
                                uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
    return true;
}

}  // namespace rpg::tiled
