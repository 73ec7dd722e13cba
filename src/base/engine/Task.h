#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class TaskScheduler;
struct TaskState;

// A multi-frame task: a coroutine started on a component with
// Component::StartCoroutine. Starting runs it at once up to its first
// suspension; it then resumes on later frames of the main thread. Take
// arguments by value: the coroutine outlives the caller's frame.
class [[nodiscard]] Task {
  public:
    struct promise_type {
        TaskState* state = nullptr;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

    // `co_await SomeTask();` inside a task runs it as a child on the same
    // owner and resumes the caller when the child ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    friend class TaskScheduler;
    explicit Task(Handle h) : handle_(h) {}
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    Handle handle_;
};

// What a started task is doing; shared by the scheduler, the owner and handles.
struct TaskState : std::enable_shared_from_this<TaskState> {
    TaskScheduler* scheduler = nullptr;
    Task::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
    std::vector<std::shared_ptr<TaskState>> waiters;
};

// Handle of a started task: ask whether it is done, stop it, or await it.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}

    [[nodiscard]] bool IsDone() const { return !state_ || state_->finished; }
    [[nodiscard]] bool IsRunning() const { return !IsDone(); }
    [[nodiscard]] const std::shared_ptr<TaskState>& state() const { return state_; }

    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Task::Handle waiter) const;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<TaskState> state_;
};

// Waits: resume at the next frame's task phase (after every Update).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of game time (scaled by the time scale) have passed.
struct Seconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once `seconds` of real time have passed, whatever the time scale.
struct RealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume on the first later frame on which `predicate` holds (tested each task phase).
// With GCC 12, do not write a lambda that captures by value something with a
// destructor (a vector, a string, a Ref) inside the co_await expression itself:
// that compiler destroys such a temporary twice. Name the lambda first:
//   auto settled = [tiles] { ... };  co_await engine::Until{settled};
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct Task::ChildAwaiter {
    Task child;
    std::shared_ptr<TaskState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle parent);
    void await_resume() const noexcept {}
};

// Runs the tasks of one engine: who waits for what, and resuming them in order.
class TaskScheduler {
  public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Component* owner, Task task);
    // Ends a task now; a task that is running ends at its next suspension.
    void Stop(const std::shared_ptr<TaskState>& state);

    enum class WaitKind { NextFrame, Seconds, RealSeconds, Until, EndOfFrame };
    void Wait(TaskState* state, WaitKind kind, double amount = 0,
              std::function<bool()> predicate = nullptr);
    void WaitFor(TaskState* waiter, const std::shared_ptr<TaskState>& target);

    // The frame's task phase (next frame, seconds, real seconds, conditions).
    void RunFramePhase(int frame, double gameTime, double realTime);
    void RunEndOfFramePhase();

    void SetClock(int frame, double gameTime, double realTime) {
        frame_ = frame;
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    [[nodiscard]] size_t waitingCount() const { return waiting_.size() + endOfFrame_.size(); }

  private:
    struct Entry {
        std::shared_ptr<TaskState> task;
        WaitKind kind;
        int frame;
        double deadline;
        std::function<bool()> predicate;
    };
    void Resume(const std::shared_ptr<TaskState>& state);
    void Finish(const std::shared_ptr<TaskState>& state);
    bool Ready(const Entry& e) const;

    std::vector<Entry> waiting_;
    std::vector<Entry> endOfFrame_;
    std::vector<Entry> batch_;
    std::vector<Entry> kept_;
    int frame_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
};

}  // namespace engine
