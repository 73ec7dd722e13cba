#pragma once

#include <memory>

namespace pipfold {

// A plain object created with its default constructor on first use and kept
// for the rest of the process.
template <class T>
class CSingleton {
  public:
    [[nodiscard]] static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

  protected:
    CSingleton() = default;

  private:
    inline static std::unique_ptr<T> _instance;
};

}  // namespace pipfold
