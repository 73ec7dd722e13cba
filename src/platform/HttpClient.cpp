/*
 * Holds the parts of HTTP requests that need no network: header lookup, address checks and form
 * encoding. The address checks strip the scheme and let NamesThisMachine read the host by hand,
 * with three outcomes: local, remote or unreadable. Callers turn the unreadable case into the
 * stricter answer, so it gets neither plain http nor a proxy. EncodeForm picks one of two body
 * formats for the whole form and returns the body together with its matching content type.
 */
#include "platform/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "util/Crypto.h"

namespace platform {
namespace {

// Compares without regard to case. The casts matter because std::tolower is undefined for negative
// char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A text value above this many bytes switches the form to multipart; exactly 256 still goes
// url-encoded.
constexpr std::size_t kLongValue = 256;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Four decimal parts of 0 to 255 with no sign or spaces, the first 127.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    while (true) {
        std::size_t dot = host.find('.');
        std::string_view part = host.substr(0, dot);
        // Three digits at most keep value from overflowing. An empty part catches "127..0.1" and a
        // trailing dot.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return parts == 4 && first == 127;
}

}  // namespace

const char* ToString(HttpClientState state) {
    switch (state) {
        case HttpClientState::Initial:
            return "Initial";
        case HttpClientState::Queued:
            return "Queued";
        case HttpClientState::Processing:
            return "Processing";
        case HttpClientState::Finished:
            return "Finished";
        case HttpClientState::Error:
            return "Error";
        case HttpClientState::Aborted:
            return "Aborted";
        case HttpClientState::ConnectionTimedOut:
            return "ConnectionTimedOut";
        case HttpClientState::TimedOut:
            return "TimedOut";
    }
    return "Initial";
}

// Replaces the first header whose name matches in any case, keeping its place and its original
// spelling, so repeated calls add no duplicates.
void HttpRequestSpec::SetHeader(const std::string& name, const std::string& value) {
    for (auto& [n, v] : headers) {
        if (SameName(n, name)) {
            v = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

// The pointer leads into headers, so adding a header can leave it dangling.
const std::string* HttpRequestSpec::FindHeader(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (SameName(n, name)) return &v;
    }
    return nullptr;
}

namespace {

// Whether the authority at the start of `rest` (what follows "scheme://") names this machine;
// none when it cannot be read.
std::optional<bool> NamesThisMachine(std::string_view rest) {
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // "http://127.0.0.1@elsewhere/" names elsewhere: the host follows the last "@".
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The brackets stay part of the host, which is why it is compared with "[::1]" below.
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else {
        auto colon = authority.find(':');
        host = authority.substr(0, colon);
        // The port keeps its leading colon, so both branches pass the same check. "localhost:80"
        // gives "localhost" and ":80", and a bare ":" is accepted as an empty port.
        port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    }
    if (host.empty()) return std::nullopt;
    if (!port.empty()) {
        if (port.front() != ':') return std::nullopt;
        for (char c : port.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
        }
    }
    return SameName(host, "localhost") || host == "[::1]" || IsLoopbackIpv4(host);
}

}  // namespace

bool IsSecureOrLoopback(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    if (!StartsWithNoCase(url, "http://")) return false;
    return NamesThisMachine(url.substr(7)).value_or(false);
}

bool MayGoThroughProxy(std::string_view url) {
    if (!StartsWithNoCase(url, "https://")) return false;
    const std::optional<bool> local = NamesThisMachine(url.substr(8));
    return local.has_value() && !*local;
}

std::string EscapeDataString(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    // Works on bytes, so a space becomes %20 and a two-byte UTF-8 letter such as C3 A9 becomes
    // %C3%A9. The loop variable must be unsigned for the shift to index hex correctly.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

EncodedForm EncodeForm(const std::vector<HttpFormField>& fields) {
    // One binary or long field is enough to send all fields as multipart. An empty list stays
    // url-encoded with an empty body.
    bool multipart = std::any_of(fields.begin(), fields.end(), [](const HttpFormField& f) {
        return f.isBinary || f.value.size() > kLongValue;
    });
    EncodedForm out;
    if (!multipart) {
        out.contentType = "application/x-www-form-urlencoded";
        for (const auto& f : fields) {
            if (!out.body.empty()) out.body.push_back('&');
            out.body += EscapeDataString(f.name) + "=" + EscapeDataString(f.value);
        }
        return out;
    }
    // Values are written raw between boundary lines, so the boundary is random to make a clash
    // with their content very unlikely.
    std::string boundary =
        "pipfold-" + pipfold::Crypto::Hex(pipfold::Crypto::RandomBytes(16), false);
    out.contentType = "multipart/form-data; boundary=" + boundary;
    for (const auto& f : fields) {
        out.body += "--" + boundary + "\r\n";
        // Quotes and line breaks cannot appear inside a quoted header parameter.
        std::string name;
        for (char c : f.name) {
            // A quote in a name is written as %22, so it cannot end the header parameter early.
            if (c == '"' || c == '\r' || c == '\n')
                name += EscapeDataString(std::string_view(&c, 1));
            else
                name.push_back(c);
        }
        if (f.isBinary) {
            out.body += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" +
                        name + ".dat\"\r\nContent-Type: application/octet-stream\r\n\r\n";
        } else {
            out.body += "Content-Disposition: form-data; name=\"" + name +
                        "\"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
        }
        out.body += f.value + "\r\n";
    }
    // The two extra dashes mark the end of the last part; without them a reader would expect
    // another one.
    out.body += "--" + boundary + "--\r\n";
    return out;
}

}  // namespace platform
