// A second start of the game on the same data folder, as from the desktop
// menu: the player, who sees no console, is shown a message box.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "XvfbDisplay.h"
#include "support/TempDir.h"

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

namespace {

// Gives an empty path when the game is not built, which makes the test skip. Without the
// environment variable the build folder is taken to be the current one.
std::string Pipfold() {
    const char* dir = std::getenv("PIPFOLD_TEST_BINARY_DIR");
    std::string path = std::string(dir ? dir : ".") + "/src/app/pipfold";
    return std::filesystem::exists(path) ? path : "";
}

// The game in a process of its own, its output in `output`.
pid_t Start(const std::string& pipfold, const std::string& dataDir, const std::string& output) {
    // The environment is changed in the child only, so the test program keeps its own. The second
    // start must get the same data folder as the first, since sharing it is what makes the game
    // refuse.
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("PIPFOLD_DATA_DIR", dataDir.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both streams go to one file, so the test finds the message whichever of them the game
        // writes it to.
        dup2(fd, 1);
        dup2(fd, 2);
        execl(pipfold.c_str(), pipfold.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the exit handlers and
        // flushing the buffers copied from the test program.
        _exit(127);
    }
    return pid;
}

// Windows named `name` anywhere under the root window.
int CountWindows(Display* display, Window window, const std::string& name) {
    int n = 0;
    std::string title;
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        title = plain;
        XFree(plain);
    }
    // SDL names some windows in UTF-8 only.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* utf8 = nullptr;
    if (title.empty() &&
        XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256,
                           False, XInternAtom(display, "UTF8_STRING", False), &type, &format,
                           &items, &left, &utf8) == Success &&
        utf8) {
        // The property is read as bytes, so `items` is the length of the title.
        title.assign(reinterpret_cast<char*>(utf8), items);
        XFree(utf8);
    }
    if (title == name) ++n;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // The count goes down the whole tree, since a titled window need not be a direct child of the
    // root. Xlib allocates the list of children, and the caller frees it.
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) n += CountWindows(display, children[i], name);
        if (children) XFree(children);
    }
    return n;
}

// Polls ten times a second and returns as soon as the condition holds. The last call after the
// loop covers a change that came during the final sleep.
template <class F>
bool Within(std::chrono::seconds limit, F condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// WNOHANG makes waitpid return at once, with 0 while the child has not ended.
bool Running(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

TEST(SecondStart, ShowsTheRunningGameInAMessageBoxAsWellAsOnTheConsole) {
    const std::string pipfold = Pipfold();
    if (pipfold.empty()) GTEST_SKIP() << "pipfold not built in this tree";
    const auto& x = pipfold::test::XvfbDisplay::ForThisProgram();
    if (!x.running()) GTEST_SKIP() << x.problem();
    // A null name opens the display in the DISPLAY variable, so the virtual display has to be
    // running by now.
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window root = DefaultRootWindow(display);

    pipfold::test::TempDir dir;
    const pid_t first = Start(pipfold, dir.File("data"), dir.File("first.out"));
    // The message box has the same title as the game's window, so the windows are counted: 1 once
    // the first game is up, 2 when the second start shows its box.
    const bool firstShown = Within(std::chrono::seconds(30),
                                   [&] { return CountWindows(display, root, "Pipfold") == 1; });
    pid_t second = -1;
    bool boxShown = false;
    if (firstShown) {
        second = Start(pipfold, dir.File("data"), dir.File("second.out"));
        boxShown = Within(std::chrono::seconds(20),
                          [&] { return CountWindows(display, root, "Pipfold") == 2; });
    }
    // Has to be asked before the processes are killed: a second start that printed its message and
    // left at once would not be waiting for the player.
    const bool secondWaits = second > 0 && Running(second);
    // Both games are stopped before any assertion, because a failed ASSERT returns from the test
    // and would leave them running. A pid of -1 must be skipped, as kill would take it to mean
    // every process it may signal.
    for (pid_t pid : {second, first}) {
        if (pid <= 0) continue;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    ASSERT_TRUE(firstShown) << Read(dir.File("first.out"));
    EXPECT_TRUE(boxShown) << "no second window: " << Read(dir.File("second.out"));
    EXPECT_TRUE(secondWaits) << "the second start did not wait for the player";
    EXPECT_NE(Read(dir.File("second.out")).find("already running"), std::string::npos);
}

}  // namespace
