/*
 * Reads request parameters from the raw query string or from the body, choosing the body parser by
 * the media type in the Content-Type header. Failures come back as text in the result instead of
 * being thrown, while absent parameters give an empty list.
 */
#include "RequestReader.h"

#include <httplib.h>

namespace pipfold::sandbox {

namespace {

// Cuts parameters and trailing spaces and lowers the case, so "Multipart/Form-Data ; boundary=x"
// compares equal to "multipart/form-data".
std::string ContentType(const httplib::Request& req) {
    std::string type = req.get_header_value("Content-Type");
    if (auto semi = type.find(';'); semi != std::string::npos) type.resize(semi);
    while (!type.empty() && type.back() == ' ') type.pop_back();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

}  // namespace

RequestReader::Result RequestReader::Query(const httplib::Request& req) {
    const size_t q = req.target.find('?');
    if (q == std::string::npos) return ParamList{};
    auto params = ParamList::ParseUrlEncoded(std::string_view(req.target).substr(q + 1), false);
    if (!params) return std::string("broken percent escape in the query");
    return std::move(*params);
}

RequestReader::Result RequestReader::Form(const httplib::Request& req) {
    const std::string type = ContentType(req);
    if (type == "application/x-www-form-urlencoded") {
        auto params = ParamList::ParseUrlEncoded(req.body, true);
        if (!params) return std::string("broken percent escape in the form body");
        return std::move(*params);
    }
    if (type == "multipart/form-data") {
        ParamList params;
        // Each part is added separately, so a name sent twice reaches Add() twice.
        for (const auto& [name, part] : req.files) params.Add(name, part.content);
        return params;
    }
    // A bodiless request counts as having no parameters, whatever its type; only a non-empty body
    // of another type is an error.
    if (req.body.empty()) return ParamList{};
    return std::string("unsupported body type \"" + type + "\"");
}

bool RequestReader::IsJson(const httplib::Request& req) {
    return ContentType(req) == "application/json";
}

bool RequestReader::IsForm(const httplib::Request& req) {
    const std::string type = ContentType(req);
    return type == "application/x-www-form-urlencoded" || type == "multipart/form-data";
}

}  // namespace pipfold::sandbox
