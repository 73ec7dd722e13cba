#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "base/net/server/Response.h"

namespace pipfold::NetWork {

// From API path to the parser of its answers. Every path of the catalogue is
// registered; "charge/create/" also serves "charge/create/<method>" for any method
// that has no parser of its own.
class ResponseParser {
  public:
    // (path, JSON text) -> answer record.
    using Parser = std::function<std::shared_ptr<Response>(const std::string&, const std::string&)>;

    [[nodiscard]] static std::map<std::string, Parser>& responseParsers();
    [[nodiscard]] static std::shared_ptr<Response> ToObjectEx(const std::string& api,
                                                              const std::string& json);
    [[nodiscard]] static std::shared_ptr<Response> ToObject(const std::string& api,
                                                            const std::string& json) {
        return ToObjectEx(api, json);
    }

    template <class T>
    static void Register(const std::string& api) {
        responseParsers()[api] = [](const std::string&, const std::string& json) {
            return std::static_pointer_cast<Response>(Response::ToObject<T>(json));
        };
    }
};

}  // namespace pipfold::NetWork
