#pragma once

#include <memory>
#include <string>

#include "SandboxSettings.h"

namespace pipfold::sandbox {

class SandboxServer;

// The sandbox as the game embeds it: settings in, start, stop, the address it
// serves and its control token. The HTTP server and the JSON documents stay behind this header.
class LocalSandbox {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;        // 0: an ephemeral port
        std::string dbPath;  // empty: the sandbox's default order file
        SandboxSettings settings;
        // What the control paths require in "X-Sandbox-Token"; empty: a fresh random one.
        std::string controlToken;
    };

    explicit LocalSandbox(Options options);
    ~LocalSandbox();
    LocalSandbox(const LocalSandbox&) = delete;
    LocalSandbox& operator=(const LocalSandbox&) = delete;

    // Returns the control token. Throws std::runtime_error when the order file cannot
    // be used or the port is taken.
    const std::string& Start();
    void Stop();
    [[nodiscard]] int port() const;
    // "http://host:port"
    [[nodiscard]] std::string BaseUrl() const;
    [[nodiscard]] const std::string& controlToken() const;

  private:
    std::unique_ptr<SandboxServer> server_;
};

}  // namespace pipfold::sandbox
