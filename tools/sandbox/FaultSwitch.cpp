/*
 * Turns fault rules, written either as command-line text or as JSON, into Fault values and keeps
 * them per request path until they are used up. Both parsers fill in a kind's default value and
 * end in the same range check, so the two forms accept the same limits. They touch no shared
 * state: the caller passes a parsed path and fault to Arm, and Take later hands it out call by
 * call. The map is the shared state, and its mutex is held for the whole of every access.
 */
#include "FaultSwitch.h"

#include <charconv>

#include "ParamList.h"

namespace pipfold::sandbox {

namespace {

// The whole text must be a number: "12x", "" and values too large for an int give nullopt.
// from_chars takes a leading minus but no plus sign or space, so negative numbers reach the range
// checks in CheckFault.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Used when a rule names a kind but no value, so "/a=delay" waits 20000 ms.
int DefaultValue(Fault::Kind kind) {
    switch (kind) {
        case Fault::Kind::HttpStatus:
            return 500;
        case Fault::Kind::Delay:
            return 20000;
        case Fault::Kind::Code:
            return 1000;
        case Fault::Kind::Malformed:
            return 0;
    }
    return 0;
}

// Returns the error text, or nullopt when the fault may be armed. Code values have no range limit
// here, and Malformed ignores its value.
std::optional<std::string> CheckFault(const std::string& path, const Fault& fault) {
    if (path.empty() || path[0] != '/') return "the path must start with \"/\"";
    // The fault list is answered as JSON text.
    if (!ParamList::IsUtf8(path)) return "the path is not UTF-8";
    if (fault.remaining < 1) return "the count must be at least 1";
    if (fault.kind == Fault::Kind::HttpStatus && (fault.value < 100 || fault.value > 599)) {
        return "an HTTP status must lie between 100 and 599";
    }
    if (fault.kind == Fault::Kind::Delay && (fault.value < 0 || fault.value > 600000)) {
        return "a delay must lie between 0 and 600000 ms";
    }
    return std::nullopt;
}

}  // namespace

std::string_view Fault::KindName(Kind kind) {
    switch (kind) {
        case Kind::HttpStatus:
            return "http";
        case Kind::Delay:
            return "delay";
        case Kind::Malformed:
            return "malformed";
        case Kind::Code:
            return "code";
    }
    return "";
}

// Goes through KindName so that parsing and ToJson share one spelling. A new kind must also join
// this list, or its name is refused.
std::optional<Fault::Kind> Fault::KindFromName(std::string_view name) {
    for (Kind kind : {Kind::HttpStatus, Kind::Delay, Kind::Malformed, Kind::Code}) {
        if (KindName(kind) == name) return kind;
    }
    return std::nullopt;
}

void FaultSwitch::Arm(const std::string& path, const Fault& fault) {
    std::lock_guard lock(mutex_);
    // A second rule for the same path replaces the first; counts do not add up.
    faults_[path] = fault;
}

void FaultSwitch::Clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultSwitch::Take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = faults_.find(path);
    if (it == faults_.end()) return std::nullopt;
    // The copy is taken before the countdown, so its remaining still includes this call. With a
    // count of 2, the first call returns 2 and leaves 1, the second returns 1 and removes the
    // entry.
    Fault fault = it->second;
    if (--it->second.remaining <= 0) faults_.erase(it);
    return fault;
}

nlohmann::json FaultSwitch::ToJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [path, fault] : faults_) {
        list.push_back({{"path", path},
                        {"kind", Fault::KindName(fault.kind)},
                        {"value", fault.value},
                        {"count", fault.remaining}});
    }
    return list;
}

std::optional<std::string> FaultSwitch::ParseSpec(std::string_view rule, std::string& path,
                                                  Fault& fault) {
    // The last "=" splits the rule, so the path itself may contain one: "/a=b=http:503*2" gives
    // path "/a=b", kind http, value 503 and count 2.
    const size_t eq = rule.rfind('=');
    if (eq == std::string_view::npos) return "expected PATH=KIND[:VALUE][*COUNT]";
    path = std::string(rule.substr(0, eq));
    std::string_view rest = rule.substr(eq + 1);
    fault = Fault{};
    // The count is cut off first, otherwise "503*2" would be read as the value and refused.
    if (const size_t star = rest.find('*'); star != std::string_view::npos) {
        auto count = ParseInt(rest.substr(star + 1));
        if (!count) return "the count after \"*\" is not a number";
        fault.remaining = *count;
        rest = rest.substr(0, star);
    }
    std::string_view kindName = rest;
    // Kept optional to tell "http", which takes the default, from "http:", whose empty value is an
    // error.
    std::optional<std::string_view> valueText;
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
        kindName = rest.substr(0, colon);
        valueText = rest.substr(colon + 1);
    }
    auto kind = Fault::KindFromName(kindName);
    if (!kind)
        return "unknown fault kind \"" + std::string(kindName) +
               "\" (http, delay, malformed, code)";
    fault.kind = *kind;
    fault.value = DefaultValue(*kind);
    if (valueText) {
        auto value = ParseInt(*valueText);
        if (!value) return "the value after \":\" is not a number";
        fault.value = *value;
    }
    return CheckFault(path, fault);
}

std::optional<std::string> FaultSwitch::ParseJson(const nlohmann::json& doc, std::string& path,
                                                  Fault& fault) {
    if (!doc.is_object()) return "expected a JSON object";
    auto path_it = doc.find("path");
    auto kind_it = doc.find("kind");
    if (path_it == doc.end() || !path_it->is_string()) return "\"path\" must be a string";
    if (kind_it == doc.end() || !kind_it->is_string()) return "\"kind\" must be a string";
    auto kind = Fault::KindFromName(kind_it->get<std::string>());
    if (!kind) return "unknown fault kind (http, delay, malformed, code)";
    path = path_it->get<std::string>();
    fault = Fault{};
    fault.kind = *kind;
    fault.value = DefaultValue(*kind);
    // An absent value or count keeps its default, but a JSON null is present and not an integer,
    // so it is refused.
    if (auto v = doc.find("value"); v != doc.end()) {
        if (!v->is_number_integer()) return "\"value\" must be an integer";
        fault.value = v->get<int>();
    }
    if (auto c = doc.find("count"); c != doc.end()) {
        if (!c->is_number_integer()) return "\"count\" must be an integer";
        fault.remaining = c->get<int>();
    }
    return CheckFault(path, fault);
}

}  // namespace pipfold::sandbox
