#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/UrlOpener.h"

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
    pid_t pid = 0;
    if (int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, envp.data());
        rc != 0) {
        engine::Log::Warning("cannot start " + program_ + " to open an address (is it installed?)",
                             engine::LogAudience::Player);
        ReportFailure({url, true});
        return false;
    }
    // Reap the opener when it ends so no zombie is left behind; its exit status
    // is the only word of a browser that could not be found.
    std::thread([pid, url, program = program_] {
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
