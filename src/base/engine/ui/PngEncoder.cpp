#include "base/engine/ui/PngEncoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <new>

#include "base/engine/Log.h"

namespace engine {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool stored = true;
    try {
        out->insert(out->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        stored = false;
    }
    // Outside the handler: the error jumps back to EncodeRows.
    if (!stored) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

[[noreturn]] void EncodeFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void EncodeQuiet(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here, so nothing that needs a destructor
// lives in this frame; the rows are asked for between libpng's calls.
bool EncodeRows(png_structp png, png_infop info, int w, int h, const PngEncoder::RowSource& rows,
                std::uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    // Each row stored as its difference from the row above turns flat areas into
    // zeros; the fastest zlib level then packs a full screen in a few tens of
    // milliseconds at nearly the default size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        rows(y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(const Pixmap& picture) {
    const size_t stride = static_cast<size_t>(picture.width()) * 4;
    return Encode(picture.width(), picture.height(), [&](int y, std::uint8_t* rgba) {
        std::memcpy(rgba, picture.data() + static_cast<size_t>(y) * stride, stride);
    });
}

std::vector<std::uint8_t> PngEncoder::Encode(int w, int h, const RowSource& rows) {
    if (w <= 0 || h <= 0) return {};
    std::vector<std::uint8_t> out;
    // Rows stream through one row buffer, so a screen costs no second copy of itself.
    std::vector<std::uint8_t> row(static_cast<size_t>(w) * 4);
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, EncodeFail, EncodeQuiet);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        ok = EncodeRows(png, info, w, h, rows, row.data());
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok) return {};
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
