#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Card details and the like pass through memory the program frees and reuses. In this
// program every block the C++ heap frees is zeroed first (not in sanitizer builds, whose
// allocator keeps freed blocks itself), and these wipe what is still held.
namespace SecretMemory {

// Whether freed C++ heap blocks are zeroed in this build.
[[nodiscard]] bool FreedBlocksAreWiped();
// Zeroes a malloc'd block before it goes back (for allocators of outside libraries).
void WipeBlock(void* block);
// Zeroes every byte the string's buffer holds (its whole capacity, also the inline one of a
// short string), then empties it.
void Wipe(std::string& text);
// Zeroes `bytes` of the stack below the caller, where earlier deeper calls left their locals.
void ScrubStack(std::size_t bytes = 256 * 1024);

// While one lives the process writes no core dump and other users' debuggers cannot attach
// (it is not "dumpable"); the state before the first comes back when the last one ends.
class NoCoreDumps {
  public:
    NoCoreDumps();
    ~NoCoreDumps();
    NoCoreDumps(const NoCoreDumps&) = delete;
    NoCoreDumps& operator=(const NoCoreDumps&) = delete;

    // Whether the process may be dumped now.
    [[nodiscard]] static bool ProcessDumpable();
};

}  // namespace SecretMemory
}  // namespace engine
