/*
 * Answers whether the machine has a way out by joining two views of its interfaces: the names on
 * usable default routes and the names that are up and running. NetworkReachable reads both route
 * tables anew on each call, has DefaultRouteInterfaces parse their text, and looks for one of the
 * resulting names in UpInterfaces. It sends no traffic, so true means a local route exists, not
 * that a server answers. A table or line that cannot be read adds no name.
 */
#include "base/platform/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

// Route flags of the kernel's tables.
constexpr unsigned long kRouteUp = 0x0001;
constexpr unsigned long kRouteReject = 0x0200;

// The colon is part of the prefix so that an alias such as "lo:0" matches while another name
// starting with "lo" does not.
bool IsLoopback(const std::string& name) {
    return name == "lo" || name.rfind("lo:", 0) == 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ParseHex(const std::string& s, unsigned long& value) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        value = std::stoul(s, &used, 16);
        // The whole field must be hex: "0003" gives 3, while "3x" stops after one character and is
        // refused. stoul throws on a missing or too large number, which also ends as false.
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

bool AllZero(const std::string& s) {
    return !s.empty() && s.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::set<std::string> SystemReachability::DefaultRouteInterfaces(std::string_view ipv4,
                                                                 std::string_view ipv6) {
    std::set<std::string> found;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask …, after a header line.
    std::istringstream v4{std::string(ipv4)};
    std::string line;
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        unsigned long bits = 0;
        // Flags 0003 pass, since 0x0001 is set and 0x0200 is not; 0201 is up yet rejects traffic,
        // so it is skipped.
        if (!ParseHex(flags, bits) || !(bits & kRouteUp) || (bits & kRouteReject)) continue;
        // A default route matches every address, so destination and mask must both be zero; a zero
        // destination with a nonzero mask is a narrower route.
        if (AllZero(dest) && AllZero(mask) && !IsLoopback(iface)) found.insert(iface);
    }
    // dest prefix src prefix next-hop metric refcnt use flags device, no header.
    std::istringstream v6{std::string(ipv6)};
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, prefix, src, srcPrefix, hop, metric, refcnt, use, flags, iface;
        if (!(f >> dest >> prefix >> src >> srcPrefix >> hop >> metric >> refcnt >> use >> flags >>
              iface)) {
            continue;
        }
        unsigned long bits = 0;
        if (!ParseHex(flags, bits) || !(bits & kRouteUp) || (bits & kRouteReject)) continue;
        if (dest.size() == 32 && AllZero(dest) && AllZero(prefix) && !IsLoopback(iface)) {
            found.insert(iface);
        }
    }
    return found;
}

std::set<std::string> SystemReachability::UpInterfaces() {
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return up;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        const unsigned flags = a->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) {
            up.insert(a->ifa_name);
        }
    }
    freeifaddrs(list);
    return up;
}

bool SystemReachability::NetworkReachable() {
    std::set<std::string> routed =
        DefaultRouteInterfaces(ReadFile(ipv4Routes_), ReadFile(ipv6Routes_));
    if (routed.empty()) return false;
    std::set<std::string> up = UpInterfaces();
    for (const std::string& name : routed) {
        if (up.count(name)) return true;
    }
    return false;
}

}  // namespace platform
