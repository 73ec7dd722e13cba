/*
 * Turns PNG bytes into a Pixmap of four bytes per pixel, in stages that each rely on the one
 * before. The chunk walk checks the header and gathers the compressed data, zlib inflates it into
 * rows that each start with a filter byte, the filters are undone from the top row down, and the
 * samples are widened to RGBA. A failed check at any stage returns nullopt, so no partly decoded
 * picture gets out.
 */
#include "engine/ui/PngDecoder.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Widens each byte before shifting: a plain byte would promote to signed int, and 0x80 or more
// shifted by 24 does not fit there.
std::uint32_t ReadBE32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Picks whichever of left, above and above-left lies nearest to a + b - c. With a=10, b=20, c=15
// the estimate is 15, the distances are 5, 5 and 0, and c wins. Ties must go to a, then b, or the
// bytes differ from what the encoder subtracted.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// A picture larger than this is refused before anything is allocated for it.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

}  // namespace

std::optional<Pixmap> PngDecoder::Decode(std::string_view bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n < 8 || std::memcmp(p, kSignature, 8) != 0) return std::nullopt;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int channels = 0;
    bool sawHeader = false;
    bool sawEnd = false;
    std::vector<unsigned char> compressed;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum, so 12 bytes is the
    // smallest. This condition also keeps n - at - 12 below from wrapping. Chunks of other types
    // are stepped over, and bytes after IEND are not read.
    for (std::size_t at = 8; at + 12 <= n && !sawEnd;) {
        const std::uint32_t length = ReadBE32(p + at);
        if (length > n - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(p + at + 4), 4);
        const unsigned char* data = p + at + 8;
        if (type == "IHDR") {
            // The fixed size keeps the reads up to data[12] inside the chunk.
            if (length != 13) return std::nullopt;
            width = ReadBE32(data);
            height = ReadBE32(data + 4);
            const int depth = data[8];
            const int colour = data[9];
            const int interlace = data[12];
            switch (colour) {
                case 0:
                    channels = 1;
                    break;
                case 2:
                    channels = 3;
                    break;
                case 4:
                    channels = 2;
                    break;
                case 6:
                    channels = 4;
                    break;
                default:
                    return std::nullopt;
            }
            if (depth != 8 || interlace != 0 || data[10] != 0 || data[11] != 0) return std::nullopt;
            // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32 bits and
            // pass the limit. Exactly 4096 x 4096 is still accepted.
            if (width == 0 || height == 0 ||
                std::uint64_t{width} * std::uint64_t{height} > kMaxPixels) {
                return std::nullopt;
            }
            sawHeader = true;
        } else if (type == "IDAT") {
            if (!sawHeader) return std::nullopt;
            // The compressed stream may be split across several IDAT chunks at any byte, so the
            // pieces are joined in file order before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += std::size_t{length} + 12;
    }
    if (!sawHeader || !sawEnd || compressed.empty()) return std::nullopt;

    const std::size_t stride = std::size_t{width} * static_cast<std::size_t>(channels);
    // One extra byte per row holds the filter type: an RGB picture 100 wide has a stride of 300
    // and takes 301 bytes a row.
    std::vector<unsigned char> raw((stride + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the room available and comes back as the bytes produced. A stream that
    // ends early can still report Z_OK, hence the size comparison.
    if (uncompress(raw.data(), &rawSize, compressed.data(),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        rawSize != raw.size()) {
        return std::nullopt;
    }

    // Undo each row's filter in place; `prior` is the row above, already undone.
    const auto bpp = static_cast<std::size_t>(channels);
    // Stands in for the row above the first one, which the filters take as zeros.
    std::vector<unsigned char> zero(stride, 0);
    for (std::uint32_t y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + y * (stride + 1);
        const unsigned char filter = row[0];
        unsigned char* cur = row + 1;
        const unsigned char* prior = y == 0 ? zero.data() : cur - (stride + 1);
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are a whole pixel back, not one byte, so red is predicted from red. Left
            // of the first pixel they count as 0.
            const int a = i >= bpp ? cur[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= bpp ? prior[i - bpp] : 0;
            int add = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    add = a;
                    break;
                case 2:
                    add = b;
                    break;
                case 3:
                    // The sum is an int, so 255 + 255 halves to 255 instead of wrapping first.
                    add = (a + b) / 2;
                    break;
                case 4:
                    add = Paeth(a, b, c);
                    break;
                default:
                    return std::nullopt;
            }
            // Addition is modulo 256: 200 + 100 is stored as 44. Writing in place matters, as
            // later bytes and the next row predict from undone values.
            cur[i] = static_cast<unsigned char>(cur[i] + add);
        }
    }

    // The pixel limit with both sides non-zero keeps each side within 4096 x 4096, so the casts to
    // int cannot overflow.
    Pixmap picture(static_cast<int>(width), static_cast<int>(height));
    std::uint8_t* out = picture.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        const unsigned char* cur = raw.data() + y * (stride + 1) + 1;
        for (std::uint32_t x = 0; x < width; ++x, out += 4) {
            const unsigned char* px = cur + x * bpp;
            switch (channels) {
                case 1:
                    // Grey is repeated into red, green and blue; without an alpha sample the pixel
                    // is opaque.
                    out[0] = out[1] = out[2] = px[0], out[3] = 255;
                    break;
                case 2:
                    out[0] = out[1] = out[2] = px[0], out[3] = px[1];
                    break;
                case 3:
                    out[0] = px[0], out[1] = px[1], out[2] = px[2], out[3] = 255;
                    break;
                default:
                    std::memcpy(out, px, 4);
                    break;
            }
        }
    }
    return picture;
}

}  // namespace engine
