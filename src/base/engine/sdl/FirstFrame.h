#pragma once

namespace engine {

// Start-up timing: with PIPFOLD_QUIT_AFTER_FIRST_FRAME set, the first frame the
// window shows (the logo's or the game's) logs "first frame after S s, peak
// memory M MB", counted from the start of the process, and asks the game to quit.
class FirstFrame {
  public:
    // Called after each present; sets `*quit` once the first frame is timed.
    static void Presented(bool* quit);
    // Seconds since the process started (the kernel's start time, 10 ms steps).
    [[nodiscard]] static double SecondsSinceProcessStart();
    // The process's peak resident memory so far, in kilobytes.
    [[nodiscard]] static long PeakKilobytes();
};

}  // namespace engine
