#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "ParamList.h"
#include "SandboxContext.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace pipfold::sandbox {

// The game server under "/api": form, query or JSON bodies, the AES envelope and
// "gz_compress"; checks the timestamp and SHA-1 signature, then answers its catalogue.
class GameServerApi {
  public:
    static constexpr int kServerError = 1000;
    static constexpr int kSignError = 1099;
    static constexpr int kCommonError = 20001;
    // Coins of the KYC reward.
    static constexpr int kKycRewardBonus = 100;

    explicit GameServerApi(SandboxContext& context) : context_(context) {}

    // api: the path below "/api/".
    void Handle(const httplib::Request& req, httplib::Response& res, const std::string& api);
    [[nodiscard]] static bool Knows(const std::string& api);

  private:
    struct Result {
        Result() = default;
        Result(int c, std::string e, nlohmann::ordered_json d = nullptr, int http = 200)
            : code(c), error(std::move(e)), data(std::move(d)), httpStatus(http) {}
        int code = 0;
        std::string error;
        nlohmann::ordered_json data;  // null: no "data" member
        int httpStatus = 200;
    };
    using Decoded = std::variant<ParamList, Result>;
    Decoded Decode(const httplib::Request& req, bool& isGet, const SandboxContext::Keys& keys);
    Decoded OpenEnvelope(const nlohmann::ordered_json& envelope, const SandboxContext::Keys& keys);
    std::optional<Result> Verify(const ParamList& params, bool isGet,
                                 const SandboxContext::Keys& keys);
    Result Dispatch(const httplib::Request& req, const std::string& api, const ParamList& params);

    Result ChargeCreate(const httplib::Request& req, const ParamList& params);
    Result ChargeWebviewCommit(const ParamList& params);
    Result ChargeCreateCredit(const ParamList& params);
    Result ChargeFormCommit(const httplib::Request& req, const ParamList& params);
    Result PaymentOrder(const httplib::Request& req, const ParamList& params);
    Result PaymentQuery(const ParamList& params);
    Result Kyc(const std::string& api, const ParamList& params);
    nlohmann::ordered_json Balance();

    SandboxContext& context_;
};

}  // namespace pipfold::sandbox
