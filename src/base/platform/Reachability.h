#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Whether the device can reach a network right now.
class Reachability {
  public:
    virtual ~Reachability() = default;
    [[nodiscard]] virtual bool NetworkReachable() = 0;
};

// The desktop answer: some interface other than loopback is up and carries
// a default route (IPv4 or IPv6).
class SystemReachability : public Reachability {
  public:
    // The route tables to read (the kernel's, unless a test hands its own files).
    explicit SystemReachability(std::string ipv4Routes = "/proc/net/route",
                                std::string ipv6Routes = "/proc/net/ipv6_route")
        : ipv4Routes_(std::move(ipv4Routes)), ipv6Routes_(std::move(ipv6Routes)) {}

    [[nodiscard]] bool NetworkReachable() override;

    // The interfaces named by usable default routes in the text of
    // /proc/net/route and /proc/net/ipv6_route; loopback never counts.
    [[nodiscard]] static std::set<std::string> DefaultRouteInterfaces(std::string_view ipv4,
                                                                      std::string_view ipv6);
    // The interfaces that are up and running, loopback left out.
    [[nodiscard]] static std::set<std::string> UpInterfaces();

  private:
    std::string ipv4Routes_;
    std::string ipv6Routes_;
};

// A fixed answer whatever the device says: `pipfold sim` and `pipfold drive` pin
// the network with it so their output is the same on every machine.
class FixedReachability : public Reachability {
  public:
    explicit FixedReachability(bool reachable) : reachable(reachable) {}
    [[nodiscard]] bool NetworkReachable() override {
        ++queries;
        return reachable;
    }
    bool reachable;
    int queries = 0;
};

}  // namespace platform
