#pragma once

#include <sys/types.h>
#include <string>

namespace pipfold::test {

// A private X server for the tests that need a real window: started on the
// first free display, DISPLAY pointed at it, stopped with this object.
class XvfbDisplay {
  public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // One server for the whole test program, started on first use and stopped
    // after the last test: GTK connects once and for good.
    static const XvfbDisplay& ForThisProgram();

    [[nodiscard]] bool running() const { return pid_ > 0; }
    // Why it did not start.
    [[nodiscard]] const std::string& problem() const { return problem_; }

  private:
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace pipfold::test
