#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace platform {
namespace {

std::shared_ptr<UrlOpener>& Slot() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<XdgUrlOpener>();
    return opener;
}

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The opener, and every browser it starts, sees the user's environment without the
// game's own variables: secrets among them must not leave the process.
std::vector<std::string> OpenerEnvironment() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        if (!StartsWith(entry, "PIPFOLD_")) out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

bool UrlOpener::IsOpenable(const std::string& url) {
    if (!(StartsWith(url, "http://") || StartsWith(url, "https://") ||
          StartsWith(url, "mailto:"))) {
        return false;
    }
    // Unsigned matters: the byte 0xC3 is 195 and passes, but as a signed char it would be -61 and
    // count as a control.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;  // no line breaks or other controls
    }
    return true;
}

UrlOpener& UrlOpener::Current() {
    return *Slot();
}

void UrlOpener::Set(std::shared_ptr<UrlOpener> opener) {
    Slot() = opener ? std::move(opener) : std::make_shared<XdgUrlOpener>();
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
        engine::Log::Warning("cannot start " + program_ + " to open an address");
        return false;
    }
    // Reap the opener when it ends so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
