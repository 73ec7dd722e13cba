#pragma once

#include <memory>

namespace pipfold::sandbox {
class LocalSandbox;
}

namespace pipfold::app {

// Starts the local payment center and game server inside the game when the
// configuration asks for it (startSandbox) and points at loopback, so the
// store works on a machine with no outside services. When no secrets are set,
// both sides get fresh ones for this run, in memory: the sandbox's settings and
// the clients' configuration (never the environment, which children inherit).
class SandboxLauncher {
  public:
    // Null when not configured, not on loopback, or the port is taken (logged).
    static std::unique_ptr<sandbox::LocalSandbox> StartIfConfigured();
};

}  // namespace pipfold::app
