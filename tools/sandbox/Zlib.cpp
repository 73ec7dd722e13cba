/*
 * Packs and unpacks whole zlib streams in memory. Compress works in one call and throws on
 * failure; Decompress goes chunk by chunk and returns nullopt for input it refuses.
 */
#include "Zlib.h"

#include <zlib.h>

#include <stdexcept>

namespace pipfold::sandbox {

std::string Zlib::Compress(std::string_view data) {
    // The worst-case size; compress2 replaces it with the size really used, hence the resize.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                  reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib compress failed");
    }
    out.resize(length);
    return out;
}

std::optional<std::string> Zlib::Decompress(std::string_view data, size_t maxOutput) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, sizeof(buffer) - stream.avail_out);
        // Tested after each chunk, so out passes the limit by at most 16384 bytes. rc must change
        // too, or a last chunk that came with Z_STREAM_END would count as whole.
        if (out.size() > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full buffer may mean more output is pending, so only a partly filled one shows that
        // the input ran out.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            rc = Z_BUF_ERROR;  // input ended before the stream did
        }
    }
    const bool whole = rc == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace pipfold::sandbox
