/*
 * Runs Xvfb as a child process, started on first use and stopped after the last test. The
 * constructor forks, the child turns into the server, and the parent reads the display number from
 * a pipe before it sets DISPLAY. When the pipe, the fork or the start fails, pid_ stays at -1 and
 * problem_ holds the reason.
 */
#include "XvfbDisplay.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pipfold::test {

namespace {

std::unique_ptr<XvfbDisplay>& Shared() {
    static std::unique_ptr<XvfbDisplay> display;
    return display;
}

class StopAfterLastTest : public ::testing::Environment {
  public:
    void TearDown() override { Shared().reset(); }
};

}  // namespace

const XvfbDisplay& XvfbDisplay::ForThisProgram() {
    if (!Shared()) {
        Shared() = std::make_unique<XvfbDisplay>();
        ::testing::AddGlobalTestEnvironment(new StopAfterLastTest);
    }
    return *Shared();
}

XvfbDisplay::XvfbDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = "no pipe";
        return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        problem_ = "cannot fork";
        return;
    }
    if (pid == 0) {
        // A test program that crashes takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
               "1280x1024x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's own write end closed, read() reports end of file as soon as a failed child
    // exits, instead of waiting out the poll.
    close(fds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds apply to each character, not to the whole number. Timeout, end of file and
    // newline all end the loop.
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        problem_ = "Xvfb did not start (is it installed?)";
        return;
    }
    pid_ = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

XvfbDisplay::~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace pipfold::test
