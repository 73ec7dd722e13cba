#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace pipfold {
namespace NetWork {
class Response;
struct Commodity;
}  // namespace NetWork

// Handlers called in the order they were added. A handler is its target
// object and method: adding one that is already in the list does nothing, and
// removing one that is not changes nothing.
template <class... Args>
class HandlerList {
  public:
    template <class T>
    void Add(T* target, void (T::*method)(Args...)) {
        Key key = KeyOf(target, method);
        if (std::ranges::any_of(handlers_, [&](const Entry& e) { return e.key == key; })) return;
        handlers_.push_back({key, [target, method](Args... args) { (target->*method)(args...); }});
    }
    template <class T>
    void Remove(T* target, void (T::*method)(Args...)) {
        Key key = KeyOf(target, method);
        std::erase_if(handlers_, [&](const Entry& e) { return e.key == key; });
    }
    // Removes every handler of `target`.
    void RemoveTarget(const void* target) {
        std::erase_if(handlers_, [&](const Entry& e) { return e.key.target == target; });
    }

    [[nodiscard]] bool empty() const { return handlers_.empty(); }
    [[nodiscard]] std::size_t size() const { return handlers_.size(); }

    // A handler that changes the list while it runs does not disturb this run.
    void Invoke(Args... args) const {
        std::vector<Entry> run = handlers_;
        for (const Entry& e : run) e.call(args...);
    }

  private:
    struct Key {
        const void* target = nullptr;
        std::type_index type = typeid(void);
        std::string method;  // the bytes of the member pointer
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> call;
    };
    template <class T>
    static Key KeyOf(T* target, void (T::*method)(Args...)) {
        std::string bytes(sizeof(method), '\0');
        std::memcpy(bytes.data(), &method, sizeof(method));
        return {static_cast<const void*>(target), typeid(T), std::move(bytes)};
    }
    std::vector<Entry> handlers_;
};

// The shared callback types.
struct CallbackDef {
    using OnCallBackParams0 = HandlerList<>;
    using OnCallBackParams1 = HandlerList<std::int32_t>;
    using OnCallBackParams1_F = HandlerList<float>;
    using OnCallBackParams2 = HandlerList<engine::GameObject*>;
    using OnCallBack1String = HandlerList<const std::string&>;
    using OnCallBackParams1_Commodity = HandlerList<const NetWork::Commodity&>;
    // Text (or two) to a game-server answer, and a game-server answer.
    using OnCallBackResp = std::function<std::shared_ptr<NetWork::Response>(const std::string& p1)>;
    using OnCallBackResp2 = std::function<std::shared_ptr<NetWork::Response>(
        const std::string& p1, const std::string& p2)>;
    using OnCallBackParamResp = HandlerList<const std::shared_ptr<NetWork::Response>&>;
};

}  // namespace pipfold
