/*
 * Builds small PNG files in memory and checks what PngDecoder makes of them. MakePng deflates rows
 * that already carry their filter bytes and wraps them in chunks through PutChunk, so a test sets
 * filter, layout and header values directly. One test compares the decoded RGBA bytes with values
 * worked out by hand; the other feeds damaged or impossible files and expects no picture.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/engine/ui/PngDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBE32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data, so those two are
// joined before crc32 runs.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBE32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    PutBE32(out, static_cast<std::uint32_t>(
                     crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

struct Header {
    std::uint32_t w, h;
    int depth, colour, interlace;
};

// A PNG of already-filtered rows (each row starts with its filter byte), with a
// palette when one is given.
std::string MakePng(const Header& hd, const Bytes& filteredRows, const std::string& palette = "") {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    PutBE32(ihdr, hd.w);
    PutBE32(ihdr, hd.h);
    ihdr += static_cast<char>(hd.depth);
    ihdr += static_cast<char>(hd.colour);
    ihdr += '\0';
    ihdr += '\0';
    ihdr += static_cast<char>(hd.interlace);
    PutChunk(out, "IHDR", ihdr);
    if (!palette.empty()) PutChunk(out, "PLTE", palette);
    // compress needs room for its worst case and writes the real length back to size; without the
    // resize below, the chunk would carry trailing zero bytes.
    uLongf size = compressBound(filteredRows.size());
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, filteredRows.data(), filteredRows.size());
    z.resize(size);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", "");
    return out;
}

Bytes Pixels(const engine::Pixmap& p) {
    return {p.data(), p.data() + static_cast<std::size_t>(p.width()) * p.height() * 4};
}

Bytes Grey(std::initializer_list<std::uint8_t> values) {
    Bytes out;
    for (auto v : values) out.insert(out.end(), {v, v, v, 255});
    return out;
}

// Each row filter undone by hand on a 2 × 2 grey picture, then the colour
// layouts, depths and interlacing.
TEST(PngDecoderTest, UndoesEveryRowFilterAndReadsEachLayout) {
    struct Case {
        const char* name;
        Header header;
        Bytes rows;
        Bytes expected;
    };
    // In the average case the second row is 4 + (0 + 10) / 2 = 9, then 4 + (9 + 10) / 2 = 13,
    // halves rounded down. In the paeth case the last pixel has 13 on its left, 15 above and 10 at
    // the corner; the estimate 13 + 15 - 10 = 18 is nearest to 15, giving 3 + 15 = 18. The
    // interlaced 2 x 2 picture arrives in three passes, each row with its own filter byte: 10,
    // then 20, then 30 and 40.
    const Case cases[] = {
        {"sub", {2, 2, 8, 0, 0}, {1, 10, 5, 1, 20, 1}, Grey({10, 15, 20, 21})},
        {"up", {2, 2, 8, 0, 0}, {2, 10, 5, 2, 1, 2}, Grey({10, 5, 11, 7})},
        {"average", {2, 2, 8, 0, 0}, {3, 10, 5, 3, 4, 4}, Grey({10, 10, 9, 13})},
        {"paeth", {2, 2, 8, 0, 0}, {4, 10, 5, 4, 3, 3}, Grey({10, 15, 13, 18})},
        {"grey and alpha", {1, 1, 8, 4, 0}, {0, 9, 99}, {9, 9, 9, 99}},
        {"rgb", {1, 1, 8, 2, 0}, {0, 1, 2, 3}, {1, 2, 3, 255}},
        {"rgba sub", {2, 1, 8, 6, 0}, {1, 1, 2, 3, 4, 1, 1, 1, 1}, {1, 2, 3, 4, 2, 3, 4, 5}},
        // Taken to 8 bits: 0x0101 is 1.
        {"sixteen bits", {1, 1, 16, 2, 0}, {0, 1, 1, 2, 2, 3, 3}, {1, 2, 3, 255}},
        {"interlaced", {1, 1, 8, 2, 1}, {0, 1, 2, 3}, {1, 2, 3, 255}},
        {"interlaced 2 x 2", {2, 2, 8, 0, 1}, {0, 10, 0, 20, 0, 30, 40}, Grey({10, 20, 30, 40})},
        {"palette", {2, 1, 8, 3, 0}, {0, 1, 0}, {7, 8, 9, 255, 1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string palette =
            c.header.colour == 3 ? std::string("\x01\x02\x03\x07\x08\x09", 6) : "";
        auto picture = engine::PngDecoder::Decode(MakePng(c.header, c.rows, palette));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), static_cast<int>(c.header.w));
        EXPECT_EQ(picture->height(), static_cast<int>(c.header.h));
        EXPECT_EQ(Pixels(*picture), c.expected);
    }
}

TEST(PngDecoderTest, RefusesWhatItCannotReadWithoutCrashing) {
    const std::string good = MakePng({1, 1, 8, 2, 0}, {0, 1, 2, 3});
    // The intact file must decode first, or the refusals of its altered copies would prove
    // nothing.
    ASSERT_TRUE(engine::PngDecoder::Decode(good));
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Cutting 20 bytes removes the 12-byte IEND chunk and the last 8 bytes of IDAT. Byte 29 is the
    // first of the IHDR checksum: 8 bytes of signature, 4 of length, 4 of type and 13 of data come
    // before it.
    const Case cases[] = {
        {"empty", ""},
        {"not a png", "GIF89a and more bytes after it"},
        {"cut short", good.substr(0, good.size() - 20)},
        {"palette without its colours", MakePng({1, 1, 8, 3, 0}, {0, 0})},
        {"bad checksum", good.substr(0, 29) + static_cast<char>(good[29] ^ 1) + good.substr(30)},
        {"zero width", MakePng({0, 1, 8, 2, 0}, {0})},
        {"too few rows", MakePng({1, 2, 8, 2, 0}, {0, 1, 2, 3})},
        {"unknown filter", MakePng({1, 1, 8, 2, 0}, {7, 1, 2, 3})},
        {"huge", MakePng({100000, 100000, 8, 2, 0}, {0, 1, 2, 3})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(engine::PngDecoder::Decode(c.bytes));
    }
}

}  // namespace
