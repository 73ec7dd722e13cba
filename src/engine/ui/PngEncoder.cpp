#include "engine/ui/PngEncoder.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/Log.h"

namespace engine {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Pixmap& picture) {
    const size_t stride = static_cast<size_t>(picture.width()) * 4;
    return Encode(picture.width(), picture.height(), [&](int y, std::uint8_t* rgba) {
        std::memcpy(rgba, picture.data() + static_cast<size_t>(y) * stride, stride);
    });
}

std::vector<std::uint8_t> PngEncoder::Encode(int w, int h, const RowSource& rows) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(w));
    PutU32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, per-row filters, no interlace
    Chunk(out, "IHDR", header);

    // Each row is stored as its difference from the row above (filter type 2),
    // which turns flat areas into zeros; the fastest zlib level then packs a
    // full screen in a few tens of milliseconds at nearly the default size.
    // Rows stream through two row buffers and the packed bytes through a small
    // window, so a screen costs no second copy of itself.
    const size_t stride = static_cast<size_t>(w) * 4;
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
    std::vector<std::uint8_t> packed;
    std::array<std::uint8_t, 64 * 1024> window{};
    std::vector<std::uint8_t> previous(stride, 0), current(stride), line(stride + 1);
    int rc = Z_OK;
    auto pump = [&](int flush) {
        do {
            z.next_out = window.data();
            z.avail_out = static_cast<uInt>(window.size());
            rc = deflate(&z, flush);
            packed.insert(packed.end(), window.data(),
                          window.data() + (window.size() - z.avail_out));
        } while (z.avail_out == 0 && rc == Z_OK);
    };
    for (int y = 0; y < h && rc == Z_OK; ++y) {
        rows(y, current.data());
        line[0] = 2;
        for (size_t i = 0; i < stride; ++i) {
            line[1 + i] = static_cast<std::uint8_t>(current[i] - previous[i]);
        }
        z.next_in = line.data();
        z.avail_in = static_cast<uInt>(line.size());
        pump(y + 1 == h ? Z_FINISH : Z_NO_FLUSH);
        previous.swap(current);
    }
    if (h == 0) pump(Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return {};
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

bool PngEncoder::Write(const Pixmap& picture, const std::string& path) {
    std::vector<std::uint8_t> bytes = Encode(picture);
    if (bytes.empty()) {
        Log::Error("cannot encode picture " + path);
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        Log::Error("cannot write picture " + path);
        return false;
    }
    return true;
}

}  // namespace engine
