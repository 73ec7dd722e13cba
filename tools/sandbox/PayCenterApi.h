#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "ParamList.h"
#include "SandboxContext.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace pipfold::sandbox {

// The payment center under "/api/v1": checks the application key, timestamp, nonce and
// MD5 signature of every request, then answers the five paths of its catalogue.
class PayCenterApi {
  public:
    // Error codes of the sandbox's failed answers (status 0).
    static constexpr int kMissingParameter = 40001;
    static constexpr int kUnknownAppKey = 40002;
    static constexpr int kStaleTimestamp = 40003;
    static constexpr int kNonceReused = 40004;
    static constexpr int kBadSignature = 40005;
    static constexpr int kMalformedRequest = 40006;
    static constexpr int kUnknownVisit = 40007;
    static constexpr int kCardDeclined = 40201;
    static constexpr int kInvalidCard = 40202;
    static constexpr int kUnknownPath = 40400;
    static constexpr int kOrderNotFound = 40401;
    static constexpr int kOrderConflict = 40901;

    explicit PayCenterApi(SandboxContext& context) : context_(context) {}

    // api: the path below "/api/v1/".
    void Handle(const httplib::Request& req, httplib::Response& res, const std::string& api);

    [[nodiscard]] static bool Knows(const std::string& api);
    [[nodiscard]] static nlohmann::ordered_json Failure(int code, const std::string& message);

  private:
    struct Answer {
        nlohmann::ordered_json body;
        int httpStatus = 200;
    };
    Answer Dispatch(const httplib::Request& req, const std::string& api, const ParamList& params);
    Answer LaunchPaypal(const httplib::Request& req, const ParamList& params);
    // `secret` keys the helper scripts: the one the request was signed with.
    Answer LaunchCreditCard(const httplib::Request& req, const ParamList& params,
                            const std::string& secret);
    // The answer naming a card order, the first time or repeated.
    [[nodiscard]] nlohmann::ordered_json CardAnswer(const Order& order,
                                                    const std::string& secret) const;
    Answer Merchant(const ParamList& params);
    Answer LaunchApplePay(const ParamList& params);
    Answer QueryOrder(const ParamList& params);
    // A new payment-center order of `channel` for the launch in `params`, not yet stored.
    [[nodiscard]] Order NewOrder(const ParamList& params, const std::string& channel,
                                 const std::string& appOrderId, const std::string& amount,
                                 const std::string& currency) const;

    SandboxContext& context_;
};

}  // namespace pipfold::sandbox
