#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pipfold::sandbox {

// A fault to play instead of (or, for a delay, before) the normal answer.
struct Fault {
    enum class Kind { HttpStatus, Delay, Malformed, Code };
    Kind kind = Kind::HttpStatus;
    // HttpStatus: the status (default 500); Delay: milliseconds; Code: the response code
    // (game server) or status (payment center); Malformed: unused.
    int value = 500;
    int remaining = 1;  // calls of the path still to fault

    [[nodiscard]] static std::string_view KindName(Kind kind);
    [[nodiscard]] static std::optional<Kind> KindFromName(std::string_view name);
};

// Faults armed per request path ("/api/charge/mall", "/api/v1/payments/paypal") for the
// next N calls of that path. Shared by the worker threads.
class FaultSwitch {
  public:
    void Arm(const std::string& path, const Fault& fault);
    void Clear();
    // The fault for this call of path, counted down; nullopt when none is armed.
    [[nodiscard]] std::optional<Fault> Take(const std::string& path);
    [[nodiscard]] nlohmann::json ToJson() const;

    // Command-line form PATH=KIND[:VALUE][*COUNT], e.g. /api/v1/payments/paypal=http:500*2,
    // /api/charge/mall=delay:20000, /api/game/start=code:1128, /api/charge/mall=malformed*3.
    // Kinds: http, delay, malformed, code. Returns the error text on failure.
    [[nodiscard]] static std::optional<std::string> ParseSpec(std::string_view rule,
                                                              std::string& path, Fault& fault);
    // Control-path form {"path":..., "kind":..., "value":..., "count":...}.
    [[nodiscard]] static std::optional<std::string> ParseJson(const nlohmann::json& doc,
                                                              std::string& path, Fault& fault);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
};

}  // namespace pipfold::sandbox
