/*
 * Runs coroutines across frames. Start wraps a task in a shared TaskState and resumes it up to its
 * first suspension; the awaiter finds that state through the promise and files it in a wait list
 * or among another task's waiters. The phase methods later resume the entries whose wait is over,
 * and Finish destroys the coroutine frame and wakes the waiters. The clock must be current before
 * a timed wait is made, since its deadline is computed from it.
 */
#include "base/engine/Task.h"

#include <utility>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"

namespace engine {

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        // Leaves other empty, so the frame keeps one owner and is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();  // never started
}

Task::ChildAwaiter Task::operator co_await() && {
    return ChildAwaiter{std::move(*this), nullptr};
}

bool Task::ChildAwaiter::await_suspend(Task::Handle parent) {
    TaskState* p = parent.promise().state;
    TaskHandle h = p->scheduler->Start(p->owner, std::move(child));
    if (h.IsDone()) return false;  // finished without suspending: carry on at once
    // Registered only once the child is known to be unfinished: a finished child has already woken
    // its waiters and would leave the parent suspended.
    p->scheduler->WaitFor(p, h.state());
    return true;
}

void TaskHandle::await_suspend(Task::Handle waiter) const {
    TaskState* w = waiter.promise().state;
    w->scheduler->WaitFor(w, state_);
}

void NextFrame::await_suspend(Task::Handle h) const {
    auto* s = h.promise().state;
    s->scheduler->Wait(s, TaskScheduler::WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Task::Handle h) const {
    auto* s = h.promise().state;
    s->scheduler->Wait(s, TaskScheduler::WaitKind::EndOfFrame);
}

void Seconds::await_suspend(Task::Handle h) const {
    auto* s = h.promise().state;
    s->scheduler->Wait(s, TaskScheduler::WaitKind::Seconds, seconds);
}

void RealSeconds::await_suspend(Task::Handle h) const {
    auto* s = h.promise().state;
    s->scheduler->Wait(s, TaskScheduler::WaitKind::RealSeconds, seconds);
}

void Until::await_suspend(Task::Handle h) const {
    auto* s = h.promise().state;
    s->scheduler->Wait(s, TaskScheduler::WaitKind::Until, 0, predicate);
}

TaskScheduler::~TaskScheduler() {
    for (auto* list : {&waiting_, &endOfFrame_}) {
        for (auto& e : *list) {
            if (!e.task->finished && e.task->handle) {
                e.task->handle.destroy();
                e.task->handle = {};
                // Handles that outlive the scheduler then report the task as done.
                e.task->finished = true;
            }
        }
    }
}

TaskHandle TaskScheduler::Start(Component* owner, Task task) {
    auto state = std::make_shared<TaskState>();
    state->scheduler = this;
    state->owner = owner;
    if (owner) state->ownerLife = owner->lifeToken();
    state->handle = task.Release();
    // An empty Task counts as finished at once, so awaiting its handle does not suspend.
    if (!state->handle) {
        state->finished = true;
        return TaskHandle(state);
    }
    // Must be set before the first resume, because the awaiters read the state from the promise.
    state->handle.promise().state = state.get();
    if (owner) owner->tasks_.push_back(state);
    Resume(state);
    return TaskHandle(state);
}

void TaskScheduler::Stop(const std::shared_ptr<TaskState>& state) {
    if (!state || state->finished) return;
    // A coroutine cannot be destroyed while it executes, so it is only marked here; Resume
    // finishes it once control returns.
    if (state->running) {
        state->cancelled = true;
        return;
    }
    Finish(state);
}

void TaskScheduler::Wait(TaskState* state, WaitKind kind, double amount,
                         std::function<bool()> predicate) {
    Entry e{state->shared_from_this(), kind, frame_, 0, std::move(predicate)};
    // Seconds{0.5} awaited at game time 10 gives deadline 10.5, met by the first later frame whose
    // clock reaches it.
    if (kind == WaitKind::Seconds) e.deadline = gameTime_ + amount;
    if (kind == WaitKind::RealSeconds) e.deadline = realTime_ + amount;
    (kind == WaitKind::EndOfFrame ? endOfFrame_ : waiting_).push_back(std::move(e));
}

// The waiter enters no wait list; only Finish on the target resumes it.
void TaskScheduler::WaitFor(TaskState* waiter, const std::shared_ptr<TaskState>& target) {
    target->waiters.push_back(waiter->shared_from_this());
}

bool TaskScheduler::Ready(const Entry& e) const {
    // A wait made in frame 7 is first ready in frame 8, even for zero seconds or a predicate that
    // already holds.
    if (frame_ <= e.frame) return false;  // a wait always lasts into a later frame
    switch (e.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return gameTime_ >= e.deadline;
        case WaitKind::RealSeconds:
            return realTime_ >= e.deadline;
        case WaitKind::Until:
            return !e.predicate || e.predicate();
        case WaitKind::EndOfFrame:
            return true;
    }
    return true;
}

void TaskScheduler::RunFramePhase(int frame, double gameTime, double realTime) {
    SetClock(frame, gameTime, realTime);
    // The two scratch lists keep their capacity from frame to frame.
    batch_.swap(waiting_);
    kept_.clear();
    // Resumed tasks add their new waits to waiting_, not to the list being walked, so the loop
    // stays valid.
    for (auto& e : batch_) {
        // Stopped while it waited; its entry is dropped here.
        if (e.task->finished) continue;
        if (Ready(e)) {
            Resume(e.task);
        } else {
            kept_.push_back(std::move(e));
        }
    }
    batch_.clear();
    // Waits registered while this phase ran come after the older ones.
    for (auto& e : waiting_) kept_.push_back(std::move(e));
    // If A, B and C wait and only B resumes and waits again, the new order is A, C, B.
    waiting_.swap(kept_);
    kept_.clear();
}

void TaskScheduler::RunEndOfFramePhase() {
    std::vector<Entry> batch;
    // A task that awaits the end of frame again goes into the emptied list and runs in the next
    // such phase, not in this loop.
    batch.swap(endOfFrame_);
    for (auto& e : batch) {
        if (!e.task->finished) Resume(e.task);
    }
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    if (state->finished || state->cancelled) {
        if (!state->finished) Finish(state);
        return;
    }
    // A task without an owner also has an expired token, so the owner pointer is tested too.
    if (state->ownerLife.expired() && state->owner) {
        Finish(state);
        return;
    }
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->handle.done() || state->cancelled) Finish(state);
}

void TaskScheduler::Finish(const std::shared_ptr<TaskState>& state) {
    if (state->finished) return;
    // Set before anything else, so a nested call for the same task returns at once.
    state->finished = true;
    if (state->handle) {
        // The error lives in the coroutine frame, so it must be read before destroy. It is logged
        // here and not passed on to waiters.
        if (state->handle.done() && state->handle.promise().error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(state->handle.promise().error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            std::string owner = state->owner && !state->ownerLife.expired()
                                    ? state->owner->gameObject()->name()
                                    : std::string("(destroyed)");
            Log::Error("task on " + owner + " failed: " + what);
        }
        state->handle.destroy();
        state->handle = {};
    }
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    // Waiters resume however the task ended, whether it completed, failed or was stopped.
    for (auto& w : waiters) Resume(w);
}

}  // namespace engine
