#pragma once

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Object.h"
#include "base/engine/Ref.h"

namespace pipfold {

// Base of the single-instance services: the first component of type T to wake
// becomes Instance() and survives scene loads; a later one destroys its own
// object and does nothing else. Start-up work goes in _Awake().
template <class T>
class InstanceMonoBase : public engine::Component {
  public:
    [[nodiscard]] static T* Instance() { return instance_.get(); }

  protected:
    void Awake() override {
        if (instance_) {
            engine::Object::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
        _Awake();
    }
    virtual void _Awake() {}

  private:
    inline static engine::Ref<T> instance_;
};

}  // namespace pipfold
