#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/engine/GameObject.h"
#include "base/engine/Ref.h"
#include "base/util/JsonHelper.h"

namespace platform {
struct HttpRequestSpec;
}

namespace pipfold::NetWork {

class Response;

// One call to the game server: an API path, an ordered parameter list, the
// transport options and a result callback. The catalogue's request classes fill
// these in their constructors; this class turns them into what goes on the wire.
// Requests live in a shared_ptr (Post and Get hand that on to the transport).
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  public:
    using delegate_OnResult = std::function<void(const std::shared_ptr<Response>& resp)>;
    // A parameter value: a string or a 32-bit integer; monostate is an absent value.
    using Value = std::variant<std::monostate, std::string, std::int32_t>;

    static constexpr const char* SignatureName = "signature";
    static constexpr std::int32_t defTimeOut = 15;
    static constexpr std::int32_t userLoginTimeOut = 30;

    explicit HttpRequest(delegate_OnResult _OnResult);
    virtual ~HttpRequest() = default;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    delegate_OnResult OnResult;
    std::string api;
    bool isGet = false;
    bool useRawData = false;
    float delayReq = 0;
    std::int32_t repeat = 1;
    float repeatSpace = 1.0f;
    bool CallOnceWhenError = false;
    std::int32_t needLog = 2;
    std::vector<std::pair<std::string, Value>> Params;
    std::optional<std::string> fileData;
    std::optional<std::string> signature;
    std::optional<std::string> signatured;
    std::optional<std::string> encryptSignature;
    std::optional<std::string> encryptSignatured;
    std::int32_t timeout = defTimeOut;
    std::string waitName;
    engine::Ref<engine::GameObject> waitParent;
    engine::Ref<engine::GameObject> waitParentEx;
    std::string waitDesc;
    bool zip = false;
    bool isEncrypt = false;

    inline static std::optional<std::string> timezone;
    inline static std::string crackCommon;

    void AddParam(std::string key, std::string value);
    void AddParam(std::string key, const char* value) {
        AddParam(std::move(key), std::string(value));
    }
    void AddParam(std::string key, std::int32_t value);
    // Decimals travel as their shortest round-trip text (the server takes strings and integers).
    void AddParam(std::string key, double value);
    void AddFile(std::string data) { fileData = std::move(data); }
    void UseGZipCompress();
    void UseEncrypt();
    void AddLoginParams(const std::string& distinct_id);

    // Whole hours of the local UTC offset ("8", "-5", "0"), computed once per process.
    [[nodiscard]] static const std::string& Timezone();
    [[nodiscard]] static const std::string& crackTimezone() { return Timezone(); }
    // The older form "UTC+08:00"; it fills the same cache, so the first form asked wins.
    [[nodiscard]] static const std::string& TimezoneOld();
    // The whole-hour text of an offset in seconds (truncated toward zero).
    [[nodiscard]] static std::string TimezoneText(long offsetSeconds);

    void AutoTimestampParam();
    void SetNotUpdateTimestamp(std::int32_t _timestamp);
    [[nodiscard]] std::int32_t GetParamTimeStamp() const;

    // Sorts Params by key (stable, byte order) and signs them with the auth key.
    void GenSignature();
    // SHA-1 of the UTF-8 bytes as 40 uppercase hexadecimal characters.
    [[nodiscard]] static std::string Hash(std::string_view myStr);
    void SetFormFields(platform::HttpRequestSpec& request);
    [[nodiscard]] std::string GenPostJsonData();
    [[nodiscard]] std::string GenPostByteData() { return GenPostJsonData(); }
    [[nodiscard]] std::string GenGetParams();
    // Signs the envelope object (its "encrypted" and "timestamp" members).
    [[nodiscard]] std::string GenEncryptSignature(const Json& jsonData);
    [[nodiscard]] std::string GenEncryptSignature(std::string_view encrypted,
                                                  std::int32_t timestamp);

    void Post();
    void Get();

    [[nodiscard]] static std::string ValueText(const Value& value);

  private:
    [[nodiscard]] static std::string AuthKey();
    bool SkipBadPair(const std::pair<std::string, Value>& pair, const char* where) const;
};

}  // namespace pipfold::NetWork
