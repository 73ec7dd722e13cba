#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/drive/DriveScript.h"
#include "base/engine/headless/FramePlan.h"

namespace engine {
class EngineDriver;
class LogCapture;
}  // namespace engine

namespace pipfold::app {

// Plays the steps of a script on a driven engine the way a player would:
// taps and drags go through the backend's pointer, keys and text through its
// keyboard, so what reacts is what reacts to a player. Writes one JSON line
// per step and a last line with the totals; stops at the first failed step.
class DriveRunner {
  public:
    // Writes the current frame to `file` as a PNG; false with `error` set.
    using ShotWriter = std::function<bool(const std::string& file, std::string& error)>;

    // Log lines count from here on.
    DriveRunner(engine::EngineDriver& driver, ShotWriter shot);
    ~DriveRunner();
    DriveRunner(const DriveRunner&) = delete;
    DriveRunner& operator=(const DriveRunner&) = delete;

    // 0 when every step passed, 1 at the first that failed.
    int Run(const std::vector<DriveStep>& steps, std::ostream& out);
    // The same run a frame at a time, for a caller whose frames come from
    // elsewhere (the browser's page): each Next() of the plan asks for one
    // frame; `status` holds the result once the plan has ended.
    [[nodiscard]] engine::FramePlan Plan(std::vector<DriveStep> steps, std::ostream& out,
                                         int& status);

  private:
    struct Outcome;
    engine::FramePlan RunStep(const DriveStep& step, Outcome& o);

    engine::EngineDriver& driver_;
    ShotWriter shot_;
    std::unique_ptr<engine::LogCapture> log_;
};

}  // namespace pipfold::app
