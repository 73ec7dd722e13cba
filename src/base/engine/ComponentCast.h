#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

class Component;

// A component seen as a T, or null when it is none: what dynamic_cast says,
// without its price on every call. dynamic_cast walks the type's bases
// comparing their names, and the engine asks it of every component of a scene
// every frame; here each dynamic type is cast once per T, and then known by
// the address of its type_info together with where the T lies inside it (the
// same for every object of that dynamic type). `C` keeps `typeid(*c)` until the
// call, where Component is complete (clang checks it at the definition otherwise).
template <class T, class C = Component>
T* ComponentCast(C* c) {
    if (!c) return nullptr;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    // A few dozen component types in the game; one table per T and thread.
    thread_local std::array<Slot, 64> slots{};
    const std::type_info* type = &typeid(*c);
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9e3779b97f4a7c15ull >> 58;
    for (std::size_t n = 0; n < slots.size(); ++n) {
        Slot& slot = slots[(at + n) % slots.size()];
        if (slot.type == type) {
            if (!slot.is) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + slot.offset);
        }
        if (slot.type) continue;
        T* t = dynamic_cast<T*>(c);
        slot.type = type;
        slot.is = t != nullptr;
        if (t) slot.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
        return t;
    }
    return dynamic_cast<T*>(c);
}

}  // namespace engine
