#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pipfold::sandbox {

// zlib streams (RFC 1950) as the game server's compressed bodies use them.
class Zlib {
  public:
    // Default level.
    [[nodiscard]] static std::string Compress(std::string_view data);
    // Refuses truncated or trailing data and stops at maxOutput bytes so a small
    // hostile body cannot fill the memory.
    [[nodiscard]] static std::optional<std::string> Decompress(std::string_view data,
                                                               std::size_t maxOutput = 16u << 20);
};

}  // namespace pipfold::sandbox
