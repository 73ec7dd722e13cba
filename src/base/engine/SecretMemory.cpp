#include "base/engine/SecretMemory.h"

#include <malloc.h>
#include <string.h>
#include <sys/prctl.h>

#include <cstdlib>
#include <mutex>
#include <new>

// Sanitizers bring their own allocator: they keep (and check) freed blocks themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PIPFOLD_WIPED_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define PIPFOLD_WIPED_HEAP 0
#endif
#endif
#ifndef PIPFOLD_WIPED_HEAP
#define PIPFOLD_WIPED_HEAP 1
#endif

namespace engine::SecretMemory {

bool FreedBlocksAreWiped() {
    return PIPFOLD_WIPED_HEAP != 0;
}

void WipeBlock(void* block) {
    if (block) explicit_bzero(block, malloc_usable_size(block));
}

void Wipe(std::string& text) {
    // The buffer holds capacity() characters and the terminator after them.
    explicit_bzero(text.data(), text.capacity() + 1);
    text.clear();
}

// Not inlined, so its frame lies below the caller's.
[[gnu::noinline]] void ScrubStack(std::size_t bytes) {
    constexpr std::size_t kSlice = 16 * 1024;
    char slice[kSlice];
    explicit_bzero(slice, sizeof slice);
    if (bytes > kSlice) ScrubStack(bytes - kSlice);
    // Keeps the call above from becoming a jump that reuses this frame.
    asm volatile("" : : "r"(slice) : "memory");
}

namespace {

std::mutex& DumpMutex() {
    static std::mutex m;
    return m;
}
int g_holders = 0;
int g_dumpableBefore = 1;

#if !PIPFOLD_WIPED_HEAP
// The leak checker stops the threads at exit from a helper process that a process which is
// not dumpable refuses, unless run as root: a sanitizer build is dumpable again at exit.
void DumpableAgainAtExit() {
    std::lock_guard lock(DumpMutex());
    if (g_holders > 0 && g_dumpableBefore > 0) prctl(PR_SET_DUMPABLE, g_dumpableBefore, 0, 0, 0);
}
#endif

}  // namespace

NoCoreDumps::NoCoreDumps() {
    std::lock_guard lock(DumpMutex());
    if (g_holders++ == 0) {
        g_dumpableBefore = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    }
#if !PIPFOLD_WIPED_HEAP
    static const bool registered = std::atexit(DumpableAgainAtExit) == 0;
    (void)registered;
#endif
}

NoCoreDumps::~NoCoreDumps() {
    std::lock_guard lock(DumpMutex());
    if (--g_holders == 0 && g_dumpableBefore > 0) {
        prctl(PR_SET_DUMPABLE, g_dumpableBefore, 0, 0, 0);
    }
}

bool NoCoreDumps::ProcessDumpable() {
    return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) > 0;
}

}  // namespace engine::SecretMemory

#if PIPFOLD_WIPED_HEAP
// The program's C++ heap: the C allocator underneath, every block zeroed when freed, so what a
// string held (card digits among them) is gone from memory the allocator hands out again and
// from any dump of the process.
namespace {

void* Allocate(std::size_t size) {
    for (;;) {
        if (void* p = std::malloc(size ? size : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    for (;;) {
        if (void* p = std::aligned_alloc(a, rounded)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void Release(void* p) noexcept {
    if (!p) return;
    explicit_bzero(p, malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
#endif
