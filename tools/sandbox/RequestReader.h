#pragma once

#include <string>
#include <variant>

#include "ParamList.h"

namespace httplib {
struct Request;
}

namespace pipfold::sandbox {

// Turns the query string or the form body of a request into its parameter list.
class RequestReader {
  public:
    // The parameters, or the reason they could not be read.
    using Result = std::variant<ParamList, std::string>;

    // The raw query (the clients escape only "&" as %26 in it).
    [[nodiscard]] static Result Query(const httplib::Request& req);
    // An url-encoded or multipart form body.
    [[nodiscard]] static Result Form(const httplib::Request& req);
    [[nodiscard]] static bool IsJson(const httplib::Request& req);
    [[nodiscard]] static bool IsForm(const httplib::Request& req);
};

}  // namespace pipfold::sandbox
