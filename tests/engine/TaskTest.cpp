/*
 * Checks when coroutine tasks run, what they can wait for and what ends them. A test starts a task
 * on a component, steps the harness frame by frame and compares the lines that tasks and component
 * callbacks append to one shared log. Because both write to the same log, it shows their order
 * within a frame as well as the frame itself. Tasks belong to the object of the component that
 * started them, so the later tests end them by deactivating, destroying or unloading that object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/engine/Component.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/Ref.h"
#include "base/engine/Time.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using Lines = std::vector<std::string>;

// Owner for the tasks under test. It logs its own callbacks so that resume points can be placed
// between them; setting out to null silences it where those lines would only be noise.
struct Host : engine::Component {
    Lines* out = nullptr;
    void Update() override {
        if (out) out->push_back("Update");
    }
    void LateUpdate() override {
        if (out) out->push_back("LateUpdate");
    }
};

class TaskTest : public ::testing::Test {
  protected:
    Host* MakeHost(const char* name = "host") {
        auto* host = GameObject::Create(name)->AddComponent<Host>();
        host->out = &log;
        return host;
    }
    // Hands over the lines so far and leaves the log empty, so each check sees only what happened
    // since the last one.
    Lines Take() { return std::exchange(log, {}); }
    // Declared before the harness and therefore destroyed after it: hosts and suspended tasks hold
    // pointers to this log for as long as the engine lives.
    Lines log;
    pipfold::test::Harness h;
};

engine::Task Steps(Lines* out) {
    out->push_back("task begins");
    co_await engine::NextFrame{};
    out->push_back("after next frame");
    co_await engine::EndOfFrame{};
    out->push_back("after end of frame");
}

TEST_F(TaskTest, StartRunsAtOnceThenResumesAfterUpdateAndAtFrameEnd) {
    Host* host = MakeHost();
    // Runs a frame and drops its lines, so that what follows comes from the task and a single
    // later frame.
    h.Step();
    Take();
    // The body runs inside StartCoroutine up to its first co_await, which is why "task begins" is
    // there before any step. The next frame then carries it through both waits: NextFrame resumes
    // between Update and LateUpdate, EndOfFrame after LateUpdate.
    host->StartCoroutine(Steps(&log));
    EXPECT_EQ(Take(), (Lines{"task begins"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"Update", "after next frame", "LateUpdate", "after end of frame"}));
}

engine::Task NextFrameFromUpdate(Lines* out) {
    co_await engine::NextFrame{};
    out->push_back("resumed");
}

// The resume point for NextFrame comes after Update in the same frame. A task started during
// Update must not be picked up there, or it would have waited for no frame at all.
TEST_F(TaskTest, NextFrameStartedDuringUpdateWaitsForALaterFrame) {
    struct Starter : engine::Component {
        Lines* out;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            out->push_back("start in Update");
            StartCoroutine(NextFrameFromUpdate(out));
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    // Must be set before the first step, since Update writes through it without a check.
    s->out = &log;
    h.Step();
    EXPECT_EQ(Take(), (Lines{"start in Update"}));
    h.Step();
    EXPECT_EQ(Take(), (Lines{"resumed"}));
}

engine::Task WaitGame(Lines* out, float s) {
    co_await engine::Seconds{s};
    // Logs the frame number, so the length of the wait can be read from the result.
    out->push_back("game " + std::to_string(engine::Time::frameCount()));
}
engine::Task WaitReal(Lines* out, float s) {
    co_await engine::RealSeconds{s};
    out->push_back("real " + std::to_string(engine::Time::frameCount()));
}

TEST_F(TaskTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    h.backend().SetFrameSeconds(0.1);
    Host* host = MakeHost();
    h.Step();  // frame 1
    engine::Time::SetTimeScale(0.5f);
    host->StartCoroutine(WaitGame(&log, 0.5f));
    host->StartCoroutine(WaitReal(&log, 0.5f));
    // Drops the "Update" and "LateUpdate" lines of frame 1; the next line keeps further ones out.
    log.clear();
    host->out = nullptr;
    // Both waits start after frame 1, so they end in frames 1 + 5 = 6 and 1 + 10 = 11. Twelve
    // steps reach frame 13, past both.
    h.Step(12);
    // Real: 0.5 s = 5 frames of 0.1 s. Game: 0.5 s at half speed = 10 frames.
    EXPECT_EQ(Take(), (Lines{"real 6", "game 11"}));
}

TEST_F(TaskTest, UntilTestsEachFrameAndResumesInRegistrationOrder) {
    Host* host = MakeHost();
    host->out = nullptr;
    bool flag = false;
    // The lambda captures nothing and takes what it needs as parameters, because a coroutine keeps
    // copies of its parameters across suspensions but not the captures of the lambda it came from.
    auto waiter = [](Lines* out, bool* f, std::string id) -> engine::Task {
        co_await engine::Until{[f] { return *f; }};
        out->push_back(id);
    };
    host->StartCoroutine(waiter(&log, &flag, "first"));
    host->StartCoroutine(waiter(&log, &flag, "second"));
    h.Step(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    h.Step();
    EXPECT_EQ(Take(), (Lines{"first", "second"}));
}

// Takes two frames from beginning to end, which sets the step counts in the test below.
engine::Task Child(Lines* out) {
    out->push_back("child begins");
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    out->push_back("child ends");
}

// Waits for a child in two ways: first through the handle of a task already started, then by
// awaiting a task directly.
engine::Task Parent(Lines* out, Host* host) {
    out->push_back("parent begins");
    co_await host->StartCoroutine(Child(out));
    out->push_back("parent resumes");
    co_await Child(out);  // an unstarted task runs as a child of the same owner
    out->push_back("parent ends");
}

TEST_F(TaskTest, AwaitingAnotherTaskResumesWhenItEnds) {
    Host* host = MakeHost();
    host->out = nullptr;
    auto handle = host->StartCoroutine(Parent(&log, host));
    EXPECT_EQ(Take(), (Lines{"parent begins", "child begins"}));
    // The first child ends in the second frame, and the parent resumes and starts the second child
    // within that same frame. No frame is lost between them, so the whole chain takes 2 + 2 = 4
    // frames.
    h.Step(2);
    EXPECT_EQ(Take(), (Lines{"child ends", "parent resumes", "child begins"}));
    EXPECT_FALSE(handle.IsDone());
    h.Step(2);
    EXPECT_EQ(Take(), (Lines{"child ends", "parent ends"}));
    EXPECT_TRUE(handle.IsDone());
}

// Counts one tick at the start and one for each resume: after n frames the count is n + 1 while
// the task lives.
engine::Task Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(TaskTest, DeactivatingOrDestroyingTheOwnerEndsItsTasks) {
    Host* a = MakeHost("a");
    Host* b = MakeHost("b");
    int ta = 0, tb = 0;
    auto ha = a->StartCoroutine(Forever(&ta));
    auto hb = b->StartCoroutine(Forever(&tb));
    h.Step(3);
    EXPECT_EQ(ta, 4);
    // Deactivation ends the task at once, so ta stays at 1 + 3 = 4. Destroy waits for the end of
    // the frame, so the other task gets one more resume and tb reaches 5.
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(ha.IsDone());
    engine::Object::Destroy(b->gameObject());
    h.Step(3);
    EXPECT_TRUE(hb.IsDone());
    EXPECT_EQ(ta, 4);
    EXPECT_EQ(tb, 5) << "destroyed at the end of the frame, after that frame's resume";
    a->gameObject()->SetActive(true);
    h.Step(2);
    EXPECT_EQ(ta, 4) << "reactivation does not bring tasks back";
}

TEST_F(TaskTest, DisablingTheComponentAloneKeepsTasksRunning) {
    Host* a = MakeHost();
    int ticks = 0;
    a->StartCoroutine(Forever(&ticks));
    a->SetEnabled(false);
    // One tick at the start and two resumes make 3: only the object's active state matters to a
    // task, not the component's enabled flag.
    h.Step(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnObjectStopsAtItsNextSuspension) {
    Host* a = MakeHost();
    a->out = nullptr;
    auto self = [](Lines* out, Host* host) -> engine::Task {
        out->push_back("before");
        // The task is running when its owner goes inactive, so it cannot be cut off here; it
        // continues to the next co_await and is not resumed from it.
        host->gameObject()->SetActive(false);
        out->push_back("after deactivation, same step");
        co_await engine::NextFrame{};
        out->push_back("never");
    };
    auto handle = a->StartCoroutine(self(&log, a));
    h.Step(2);
    EXPECT_EQ(Take(), (Lines{"before", "after deactivation, same step"}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(TaskTest, StartOnInactiveObjectIsRefusedWithAWarning) {
    Host* a = MakeHost();
    a->gameObject()->SetActive(false);
    engine::LogCapture capture;
    int ticks = 0;
    // The body is not even entered, so ticks stays 0, and the handle returned is already done, so
    // a caller that waits on it does not hang.
    auto handle = a->StartCoroutine(Forever(&ticks));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(TaskTest, AThrowingTaskIsLoggedAndEndsWithoutTakingTheFrameDown) {
    Host* a = MakeHost();
    a->out = nullptr;
    auto boom = []() -> engine::Task {
        co_await engine::NextFrame{};
        throw std::runtime_error("bad answer");
    };
    engine::LogCapture capture;
    auto handle = a->StartCoroutine(boom());
    // The throw comes on resuming in the first frame; the second shows that the engine still steps
    // after it.
    h.Step(2);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(capture.Contains("bad answer"));
}

TEST_F(TaskTest, TasksOnObjectsThatSurviveSceneLoadsKeepRunning) {
    h.engine().RegisterScene("One", [] { GameObject::Create("scenery"); });
    h.engine().RegisterScene("Two", [] { GameObject::Create("other scenery"); });
    h.engine().LoadSceneNow("One");
    Host* carrier = MakeHost("carrier");
    carrier->out = nullptr;
    engine::Object::DontDestroyOnLoad(carrier->gameObject());
    Host* local = MakeHost("local");
    local->out = nullptr;
    int kept = 0, lost = 0;
    carrier->StartCoroutine(Forever(&kept));
    auto hl = local->StartCoroutine(Forever(&lost));
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<GameObject> scenery = GameObject::Find("scenery");
    h.engine().LoadScene("Two");
    h.Step();
    EXPECT_EQ(h.engine().activeSceneName(), "Two");
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(hl.IsDone());
    EXPECT_NE(GameObject::Find("carrier"), nullptr);
    EXPECT_NE(GameObject::Find("other scenery"), nullptr);
    // Read after the scene change, so the three ticks that follow come from frames in the new
    // scene alone.
    int before = kept;
    h.Step(3);
    EXPECT_EQ(kept, before + 3);
}

}  // namespace
