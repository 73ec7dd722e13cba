#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Where a send ended; the numbers are the ones the game's error codes negate.
enum class HttpClientState : int {
    Initial = 0,
    Queued = 1,
    Processing = 2,
    Finished = 3,
    Error = 4,
    Aborted = 5,
    ConnectionTimedOut = 6,
    TimedOut = 7,
};
[[nodiscard]] const char* ToString(HttpClientState state);

enum class HttpMethod { Get, Post };

struct HttpFormField {
    std::string name;
    std::string value;
    bool isBinary = false;  // raw bytes (an attachment): forces a multipart body
};

struct HttpRequestSpec {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // A POST carries either form fields or a raw body.
    std::vector<HttpFormField> formFields;
    std::optional<std::string> rawBody;
    int timeoutSeconds = 15;
    // A longer answer ends the transfer as an error; no answer of either server comes
    // near this, so only a broken or hostile one is cut.
    std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
    static constexpr std::size_t kDefaultMaxBodyBytes = 4u << 20;

    // Replaces a header of the same name (case-insensitive) or appends it.
    void SetHeader(const std::string& name, const std::string& value);
    [[nodiscard]] const std::string* FindHeader(std::string_view name) const;
};

struct HttpResult {
    HttpClientState state = HttpClientState::Initial;
    // The failure of a send that did not finish; none for a finished one.
    std::optional<std::string> exception;
    std::string exceptionStack;
    int statusCode = 0;
    std::string statusMessage;
    std::string body;

    // 200 to 299, or 304.
    [[nodiscard]] bool IsSuccessStatus() const {
        return (statusCode >= 200 && statusCode <= 299) || statusCode == 304;
    }
};

using HttpCallback = std::function<void(const HttpResult&)>;

// GET and POST with completions delivered on the main thread, from Poll.
class HttpClient {
  public:
    virtual ~HttpClient() = default;

    // Starts a send; `onDone` runs once, from a later Poll. Returns the send's id.
    virtual std::uint64_t Send(HttpRequestSpec request, HttpCallback onDone) = 0;
    // Ends a send: its callback runs at the next Poll with the state Aborted.
    virtual void Abort(std::uint64_t id) = 0;
    // Moves the transfers on and delivers the completions that are ready.
    virtual void Poll() = 0;
    // Blocks for at most `maxMilliseconds` or until a transfer has news (tools, tests).
    virtual void Wait(int maxMilliseconds) = 0;
    [[nodiscard]] virtual std::size_t InFlight() const = 0;
};

// The platform's own client: libcurl on the desktop, fetch in the browser.
[[nodiscard]] std::shared_ptr<HttpClient> MakeSystemHttpClient();

// A form POST is sent "application/x-www-form-urlencoded" (names and values
// percent-encoded as RFC 3986 data strings), or "multipart/form-data" when a field
// holds raw bytes or any value is longer than 256 characters.
[[nodiscard]] bool NeedsMultipart(const std::vector<HttpFormField>& fields);
// The url-encoded body; the multipart one is the transport's to write.
[[nodiscard]] std::string EncodeUrlEncodedForm(const std::vector<HttpFormField>& fields);

}  // namespace platform
