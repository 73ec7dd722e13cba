#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// What a plan yields to ask for a frame.
struct Frame {};

// Work spread over frames for a caller that steps the frames itself: each
// Next() runs the work up to the point where it wants a frame stepped (true)
// or to its end (false). A headless caller steps one frame after each true; the
// browser, whose frames come from the page, steps it in the page's next frame.
class FramePlan {
  public:
    struct promise_type {
        FramePlan get_return_object() {
            return FramePlan(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        // `co_yield Frame{}`: step one frame, then come back here.
        std::suspend_always yield_value(Frame /*unused*/) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        std::exception_ptr error;
    };

    FramePlan(FramePlan&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    FramePlan& operator=(FramePlan&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    FramePlan(const FramePlan&) = delete;
    FramePlan& operator=(const FramePlan&) = delete;
    ~FramePlan() {
        if (handle_) handle_.destroy();
    }

    // False once the work is done (again on every later call).
    bool Next() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error)
            std::rethrow_exception(std::exchange(handle_.promise().error, {}));
        return !handle_.done();
    }

  private:
    explicit FramePlan(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
