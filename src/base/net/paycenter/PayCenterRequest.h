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

namespace platform {
struct HttpRequestSpec;
}

namespace pipfold::NetWorkPayC {

// One call to the payment center: nonce, application key and user id from the
// start, a fresh timestamp and MD5 signature on every send. Requests live in a
// shared_ptr (Post and Get hand that on to the transport).
class PayCenterRequest : public std::enable_shared_from_this<PayCenterRequest> {
  public:
    using delegate_OnResult = std::function<void(const std::string& text)>;
    // monostate is an absent value.
    using Value =
        std::variant<std::monostate, std::string, std::int32_t, std::int64_t, double, bool>;

    static constexpr const char* SignatureName = "signature";
    static constexpr std::string_view nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr std::int32_t defTimeOut = 30;

    explicit PayCenterRequest(delegate_OnResult _OnResult);
    virtual ~PayCenterRequest() = default;
    PayCenterRequest(const PayCenterRequest&) = delete;
    PayCenterRequest& operator=(const PayCenterRequest&) = delete;

    delegate_OnResult OnResult;
    std::string api;
    bool isGet = false;
    bool useRawData = false;
    float delayRe = 0;
    std::int32_t repeat = 1;
    float repeatSpace = 0;
    std::vector<std::pair<std::string, Value>> Params;
    std::optional<std::string> signature;
    std::int32_t timeout = defTimeOut;
    // False for a request that carries card details: an answer may echo them,
    // so its body is left out of the log (its size is written instead).
    bool logAnswerBody = true;
    engine::Ref<engine::GameObject> waitParent;
    engine::Ref<engine::GameObject> waitParentEx;
    std::string waitDesc;

    // Reading gives the key as stored; writing stores "PayC_" + the value.
    [[nodiscard]] const std::string& waitName() const { return _waitName; }
    void SetWaitName(const std::string& value) { _waitName = "PayC_" + value; }

    // 16 characters of nonceChars from the cryptographic source.
    [[nodiscard]] static std::string CreateNoncestr();
    void AddParam(std::string key, std::string value);
    void AddParam(std::string key, const char* value) {
        AddParam(std::move(key), std::string(value));
    }
    void AddParam(std::string key, std::int32_t value);
    void AddParam(std::string key, std::int64_t value);
    void AddParam(std::string key, double value);
    void AddParam(std::string key, bool value);

    // Sets "timestamp" to now, in its place when it exists.
    void AutoTimestampParam();
    void GenSignature();
    [[nodiscard]] static std::string GetMD5x2(std::string_view myString);
    [[nodiscard]] static std::string GetMD5X2(std::string_view myString);
    void SetFormFields(platform::HttpRequestSpec& request);
    [[nodiscard]] std::string GenGetParams();
    [[nodiscard]] std::string GenPostJsonData();
    [[nodiscard]] std::string GenPostByteData() { return GenPostJsonData(); }

    void Post();
    void Get();

    // Strings as they are, integers in decimal, doubles in their shortest
    // round-trip decimal form without exponent ("5", "9.99").
    [[nodiscard]] static std::string ValueText(const Value& value);

  private:
    bool SkipBadPair(const std::pair<std::string, Value>& pair, const char* where) const;
    std::string _waitName;
};

}  // namespace pipfold::NetWorkPayC
