#include "base/engine/ui/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// A picture larger than this is refused before anything is allocated for it.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096ull;

struct Source {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Quiet(png_structp, png_const_charp) {}

// libpng reports errors by jumping back to the last setjmp, so the two steps
// below keep nothing that needs a destructor in their frames.

// Reads the header and asks for 8-bit RGBA rows, whatever the file holds (a
// palette, grey, 16 bits, interlacing); straight scaling, no gamma change, as
// browsers show a file without colour information.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, 1u << 16, 1u << 16);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    return png_get_rowbytes(png, info) == std::size_t{*w} * 4;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

struct ReadCleanup {
    png_structp png;
    png_infop info;
    ~ReadCleanup() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

}  // namespace

std::optional<Pixmap> PngDecoder::Decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!png) return std::nullopt;
    ReadCleanup cleanup{png, png_create_info_struct(png)};
    if (!cleanup.info) return std::nullopt;
    Source source{data, bytes.size(), 0};
    png_set_read_fn(png, &source, ReadBytes);
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    if (!ReadHeader(png, cleanup.info, &w, &h) || w == 0 || h == 0 ||
        std::uint64_t{w} * h > kMaxPixels) {
        return std::nullopt;
    }
    Pixmap picture(static_cast<int>(w), static_cast<int>(h));
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = picture.data() + std::size_t{y} * w * 4;
    if (!ReadRows(png, cleanup.info, rows.data())) return std::nullopt;
    return picture;
}

}  // namespace engine
