/*
 * Reads the process's age and peak memory from Linux's /proc and logs them at the first present,
 * if the environment asks for it. Presented calls both readers; each gives 0 when its value cannot
 * be found, so the report still comes out.
 */
#include "base/engine/sdl/FirstFrame.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "base/engine/Log.h"

namespace engine {

double FirstFrame::SecondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The command name may hold spaces; the fields count from its closing parenthesis.
    auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    // Skips the parenthesis and the space after it.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Field 22 of the line is the start time; the state (field 3) comes first here.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    // The loop has taken fields 3 to 21, so the next one is field 22.
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0;
    timespec now{};
    // Start ticks count from boot, suspended time included, and so does this clock.
    clock_gettime(CLOCK_BOOTTIME, &now);
    double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9 -
           static_cast<double>(startTicks) / ticks;
}

long FirstFrame::PeakKilobytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

void FirstFrame::Presented(bool* quit) {
    static bool done = false;
    if (done) return;
    // Set before the variable is looked at, so later frames return at once either way.
    done = true;
    const char* want = std::getenv("PIPFOLD_QUIT_AFTER_FIRST_FRAME");
    if (!want || !*want) return;
    char text[96];
    std::snprintf(text, sizeof text, "first frame after %.3f s, peak memory %ld MB",
                  SecondsSinceProcessStart(), PeakKilobytes() / 1024);
    Log::Write(LogLevel::Info, text, LogAudience::Player);
    *quit = true;
}

}  // namespace engine
