#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// A handle to a scene object or component that reads as null once its target
// is destroyed. Hold these across frames; raw pointers only inside one call.
// It reads the target's life token (Object.h) only where it is made from a
// pointer, so a header may hold Refs to types it only declares.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer
    Ref(T* target)          // NOLINT: assigning a pointer is the common case
        : ptr_(target) {
        if (target && target->IsAlive())
            life_ = target->lifeToken();
        else
            ptr_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT: upcast
        : Ref(other.get()) {}

    [[nodiscard]] T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: pass where a pointer is expected

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
