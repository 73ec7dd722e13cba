// pipfold-sandbox: the local payment center and game server for development and tests.
#include <base/engine/Log.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "FaultSwitch.h"
#include "SandboxServer.h"
#include "SandboxSettings.h"

namespace {

// The type a signal handler may portably write; volatile makes the waiting loop in main read it
// anew each time.
volatile std::sig_atomic_t gStop = 0;

// Sets the flag and no more, since stopping a server or printing is not allowed inside a signal
// handler. The work is done in main once the loop sees the flag.
void OnSignal(int) {
    gStop = 1;
}

// Goes to standard output for --help and to standard error after an unknown argument. Nothing ties
// this text to the parsing in main, so an option must be changed in both.
void Usage(std::ostream& out) {
    out << "usage: pipfold-sandbox [--port P] [--host H] [--db FILE] [--config FILE]\n"
           "                       [--secrets FILE] [--paypal-complete]\n"
           "                       [--control-token TOKEN] [--web DIR]\n"
           "                       [--cert FILE --key FILE]\n"
           "                       [--fault PATH=KIND[:VALUE][*COUNT]]...\n"
           "       pipfold-sandbox --help | --version\n"
           "The local payment center and game server of pipfold, for trying the store\n"
           "without real money.\n"
           "  --port P         listen on P (0: any free port; default: the port of the\n"
           "                   game configuration's payCenterUrl)\n"
           "  --host H         listen on H (default 127.0.0.1)\n"
           "  --db FILE        the order database (default\n"
           "                   $XDG_DATA_HOME/pipfold-sandbox/orders.sqlite)\n"
           "  --config FILE    the game's configuration (else $PIPFOLD_CONFIG, else the\n"
           "                   one shipped with the game)\n"
           "  --secrets FILE   a JSON object of payCenterAppSecret, messageEncryptKey and\n"
           "                   authKey; a secret set nowhere is made fresh for this run\n"
           "  --paypal-complete  PayPal orders are paid at once, without a page\n"
           "  --control-token TOKEN  the token of the /__sandbox/ control paths\n"
           "  --web DIR        serve the browser game's files from DIR on every other\n"
           "                   path, so the page and both servers share one origin\n"
           "  --cert FILE --key FILE  serve HTTPS with this certificate (PEM, with its\n"
           "                   chain) and its private key\n"
           "  --fault PATH=KIND[:VALUE][*COUNT]  answer PATH wrongly; KIND: http (status,\n"
           "                   default 500), delay (ms, default 20000), malformed,\n"
           "                   code (response code / payment-center status)\n";
}

}  // namespace

// All arguments are parsed before the settings are loaded and the server made, so a bad option
// ends the run early. The exit status is 0 after help, version or a normal stop, 2 for a bad
// argument, and 1 when the settings or the server's start fail.
int main(int argc, char** argv) {
    using pipfold::sandbox::Fault;
    using pipfold::sandbox::FaultSwitch;
    using pipfold::sandbox::SandboxServer;
    using pipfold::sandbox::SandboxSettings;

    SandboxServer::Options options;
    std::optional<std::string> configPath;
    std::optional<std::string> secretsPath;
    bool paypalComplete = false;
    // Needed beside the number because 0 is itself a valid --port value.
    bool portGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop does not read the value as an option: for "--port 80" at i = 1
        // it takes argv[2], and the loop goes on at 3. The next argument is taken whatever it
        // looks like, so "--db --web" names a database "--web".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        // Acts as soon as it is met: a bad argument before it still ends with 2, and those after
        // it are not looked at.
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            return 0;
        } else if (arg == "--version") {
            std::cout << "pipfold-sandbox " << PIPFOLD_VERSION << "\n";
            return 0;
        } else if (arg == "--paypal-complete") {
            paypalComplete = true;
        } else if (arg == "--port" || arg == "--host" || arg == "--db" || arg == "--config" ||
                   arg == "--secrets" || arg == "--fault" || arg == "--control-token" ||
                   arg == "--web" || arg == "--cert" || arg == "--key") {
            // The assignment is meant. The test is whether a value was there at all, so an empty
            // one passes and is left to the branches below.
            if (!(v = value())) {
                std::cerr << "pipfold-sandbox: " << arg << " needs a value\n";
                return 2;
            }
            if (arg == "--port") {
                try {
                    size_t used = 0;
                    const int port = std::stoi(*v, &used);
                    // stoi stops at the first character that is no digit: "80x" gives 80 with used
                    // 2 of 3. Throwing here lets it share the message for text that stoi itself
                    // refuses.
                    if (used != v->size() || port < 0 || port > 65535) throw std::out_of_range("");
                    options.port = port;
                    portGiven = true;
                } catch (const std::exception&) {
                    std::cerr << "pipfold-sandbox: --port needs a number from 0 to 65535\n";
                    return 2;
                }
            } else if (arg == "--host") {
                options.host = *v;
            } else if (arg == "--web") {
                options.webRoot = *v;
            } else if (arg == "--cert") {
                options.certFile = *v;
            } else if (arg == "--key") {
                options.keyFile = *v;
            } else if (arg == "--db") {
                options.dbPath = *v;
            } else if (arg == "--config") {
                configPath = *v;
            } else if (arg == "--secrets") {
                secretsPath = *v;
            } else if (arg == "--control-token") {
                // An empty token later stands for "not given" and would quietly fall back to the
                // environment.
                if (v->empty()) {
                    std::cerr << "pipfold-sandbox: --control-token needs a value\n";
                    return 2;
                }
                options.controlToken = *v;
            } else {
                // What is left is --fault. An option added to the list above needs its own branch
                // before this one, or its value would be parsed as a fault.
                std::string path;
                Fault fault;
                if (auto error = FaultSwitch::ParseSpec(*v, path, fault)) {
                    std::cerr << "pipfold-sandbox: --fault " << *v << ": " << *error << "\n";
                    return 2;
                }
                // Faults add up over repeated options, while for the other options with a value
                // the last one wins.
                options.faults.emplace_back(path, fault);
            }
        } else {
            std::cerr << "pipfold-sandbox: unknown argument " << arg << "\n";
            Usage(std::cerr);
            return 2;
        }
    }

    try {
        // No development file is passed, so a secret found nowhere is made fresh. Secrets of a
        // wrong length also end here, as Load validates before it returns.
        options.settings = SandboxSettings::Load(configPath, secretsPath);
    } catch (const std::exception& e) {
        std::cerr << "pipfold-sandbox: " << e.what() << "\n";
        return 1;
    }
    // Where the game's configuration expects us, unless told otherwise.
    if (!portGiven) options.port = options.settings.configuredPort;
    for (const auto& name : options.settings.defaultedSecrets) {
        engine::Log::Warning("sandbox: using the development default for " + name);
    }
    // Only the names are logged, not the secrets themselves.
    for (const auto& name : options.settings.freshSecrets) {
        engine::Log::Warning("sandbox: " + name +
                             " is set nowhere: a fresh one serves this run, and only a game "
                             "given the same secret (--secrets, the environment) can sign");
    }
    engine::Log::Info(options.settings.configSource.empty()
                          ? std::string("sandbox: no game configuration found, using defaults")
                          : "sandbox: game configuration from " + options.settings.configSource);

    // The command line wins over the environment, and an empty variable counts as unset.
    if (options.controlToken.empty()) {
        if (const char* token = std::getenv("PIPFOLD_SANDBOX_CONTROL_TOKEN"); token && *token) {
            options.controlToken = token;
        }
    }
    // The options are moved from here, so the host, port and token printed below are asked of the
    // server.
    SandboxServer server(std::move(options));
    try {
        server.Start();
    } catch (const std::exception& e) {
        std::cerr << "pipfold-sandbox: " << e.what() << "\n";
        return 1;
    }
    if (paypalComplete) server.SetPaypalInstant(true);
    // Set only once the server has started: the flag is not polled before then, so an earlier
    // signal would seem to be ignored.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // The token first: whoever waits for "listening on" has it by then.
    std::cout << "control token " << server.controlToken() << "\n";
    // endl flushes both lines, so a program reading them through a pipe gets them before the wait
    // begins.
    std::cout << "listening on " << server.host() << ":" << server.port() << std::endl;
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached within about 100 ms of the signal, the length of one sleep.
    server.Stop();
    return 0;
}
