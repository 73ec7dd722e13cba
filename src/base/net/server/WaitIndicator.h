#pragma once

#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace pipfold::NetWork {

// What the clients show while a request is under way. The interface above the
// network code says how to find the scene's indicator (the waiting indicator
// does when it wakes); until then the clients show nothing.
class WaitIndicator {
  public:
    virtual void Show(const std::string& _show, engine::GameObject* _p,
                      const std::string& _desc) = 0;
    // Keyed by the object's name and placed under it.
    virtual void Show(engine::GameObject* _p, const std::string& _desc) = 0;
    virtual void Hide(const std::string& _show) = 0;

    // The scene's indicator, or null.
    [[nodiscard]] static WaitIndicator* Current() { return current ? current() : nullptr; }
    inline static WaitIndicator* (*current)() = nullptr;

  protected:
    ~WaitIndicator() = default;
};

}  // namespace pipfold::NetWork
