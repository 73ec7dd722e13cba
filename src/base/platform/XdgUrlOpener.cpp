#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "base/engine/Log.h"
#include "base/platform/UrlOpener.h"

extern char** environ;

namespace platform {
namespace {

// The opener, and every browser it starts, sees the user's environment without the
// game's own variables: secrets among them must not leave the process.
std::vector<std::string> OpenerEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("PIPFOLD_", 0) != 0) out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

std::shared_ptr<UrlOpener> MakeSystemUrlOpener() {
    return std::make_shared<XdgUrlOpener>();
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("not opening an address that is not http, https or mailto");
        return false;
    }
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    std::vector<std::string> environment = OpenerEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    // What the opener writes (xdg-open tries one browser after another and
    // says so for each) goes to the log file, not over the game's console.
    int out[2] = {-1, -1};
    if (pipe2(out, O_CLOEXEC) != 0) out[0] = out[1] = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (out[1] >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) close(out[1]);
    if (rc != 0) {
        if (out[0] >= 0) close(out[0]);
        engine::Log::Warning("cannot start " + program_ + " to open an address (is it installed?)",
                             engine::LogAudience::Player);
        ReportFailure({url, true});
        return false;
    }
    // Reap the opener when it ends so no zombie is left behind; its exit status
    // is the only word of a browser that could not be found.
    std::thread([pid, url, program = program_, from = out[0]] {
        if (from >= 0) {
            std::string said;
            char buf[512];
            ssize_t n = 0;
            // Bounded: a chatty opener fills the log no further.
            while ((n = read(from, buf, sizeof buf)) > 0) {
                if (said.size() < 4096) said.append(buf, static_cast<std::size_t>(n));
            }
            close(from);
            while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
            if (!said.empty()) engine::Log::Info(program + " said: " + said);
        }
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        engine::Log::Warning(program + " could not open an address (exit status " +
                             std::to_string(code) + ")");
        ReportFailure({url, false});
    }).detach();
    return true;
}

}  // namespace platform
