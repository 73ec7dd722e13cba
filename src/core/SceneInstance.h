#pragma once

#include <utility>

#include "base/engine/Component.h"
#include "base/engine/Ref.h"

namespace pipfold {

// Base of the components the game reaches as T::instance: the last one to
// wake. The handle reads as null once that component is destroyed, so no
// subclass has to clear it.
template <class T>
class SceneInstance : public engine::Component {
  public:
    inline static engine::Ref<T> instance;

    // Calls a method on the instance when there is one:
    // GUIManager::Call(&GUIManager::ShowPauseGUI).
    template <class Method, class... Args>
    static void Call(Method method, Args&&... args) {
        if (T* t = instance.get()) (t->*method)(std::forward<Args>(args)...);
    }

  protected:
    void Awake() override { instance = static_cast<T*>(this); }
};

}  // namespace pipfold
