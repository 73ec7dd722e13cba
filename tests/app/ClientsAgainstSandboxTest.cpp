// Both clients, as the game sends, against the sandbox: every request class of
// both catalogues is signed (and, for the game server, optionally wrapped in the
// encrypted envelope) well enough for the sandbox to accept it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "SandboxServer.h"
#include "SandboxSettings.h"
#include "app/KnownSecretsSandbox.h"
#include "app/net/NetCommand.h"
#include "base/engine/Log.h"
#include "base/engine/Paths.h"
#include "support/TempDir.h"

namespace {

using pipfold::test::kAppSecret;
using pipfold::test::kAuthKey;
using pipfold::test::kEncryptKey;

struct Case {
    std::vector<std::string> args;
    bool payCenter;
};

// The code an answer `pipfold net` printed carries: the payment center's error
// code (0 without an error) or the game server's code; none for a text that is
// no answer. Read from the record, not looked for in its text: the answer holds
// the server's clock and random numbers, whose digits may spell any code.
std::optional<int> AnswerCode(const std::string& out, bool payCenter) {
    const auto answer = nlohmann::json::parse(out, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    if (payCenter) {
        if (!answer.contains("status")) return std::nullopt;
        const auto error = answer.find("error");
        if (error == answer.end() || !error->is_object()) return 0;
        return error->value("error_code", 0);
    }
    const auto code = answer.find("code");
    if (code == answer.end() || !code->is_number_integer()) return std::nullopt;
    return code->get<int>();
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {{"ChargeChannelRequest"}, false},
        {{"ChargeMallRequest"}, false},
        {{"ChargeCreateRequest", "_method=", "_channel=paypal", "charge_id=3"}, false},
        {{"ChargeWebviewCommitRequest", "order_id=paypal_0000000000000000", "end_url=x",
          "url_params="},
         false},
        {{"ChargeCreateCreditRequest"}, false},
        {{"ChargeRecommendChannelRequest"}, false},
        {{"ChargeFormCommitRequest"}, false},
        {{"ChargeChannelPayCRequest"}, false},
        {{"CraeteOrderPayCRequest", "name=card", "charge_id=3", "use_channel_recommend=0"}, false},
        {{"QueryOrderPayCRequest", "app_order_id=A1"}, false},
        {{"KYCTokenRequest", "kycLevel=1"}, false},
        {{"KYCCompleteRequest", "kycLevel=1", "authType=1"}, false},
        {{"KYCOptionalInfoRequest", "kycLevel=1"}, false},
        {{"KYCOptionalGetRewardRequest", "kycLevel=1"}, false},
        {{"KYCStatusRequest", "kycLevel=1"}, false},
        {{"LaunchPaypalRequest"}, true},
        {{"LaunchCreditCardRequest"}, true},
        {{"GetMerchantRequest", "_group=card"}, true},
        {{"LaunchApplePayRequest"}, true},
        {{"QueryOrderRequest", "order_no=A1"}, true},
    };
    return cases;
}

class ClientsAgainstSandbox : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        engine::Paths::SetDataDirOverride(dir.path());
        sandbox = std::make_unique<pipfold::test::KnownSecretsSandbox>(
            dir, std::string(R"(,"isOpenMessageEncrypt":)") + (GetParam() ? "true" : "false"));
        server = sandbox->server.get();
        config = sandbox->config;
    }
    void TearDown() override {
        server->Stop();
        engine::Paths::ClearDataDirOverride();
    }
    pipfold::test::TempDir dir;
    std::unique_ptr<pipfold::test::KnownSecretsSandbox> sandbox;
    pipfold::sandbox::SandboxServer* server = nullptr;
    std::string config;
};

TEST_P(ClientsAgainstSandbox, EveryRequestOfBothCataloguesIsAccepted) {
    engine::LogCapture capture;
    for (const auto& c : Cases()) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--config", config});
        std::string out, err;
        int rc = pipfold::app::NetCommand::Run(args, out, err);
        const std::string& name = c.args.front();
        ASSERT_EQ(rc, 0) << name << ": " << err;
        const std::optional<int> code = AnswerCode(out, c.payCenter);
        ASSERT_TRUE(code) << name << ": " << out;
        if (c.payCenter) {
            // 40002 unknown key, 40003 stale timestamp, 40004 reused nonce, 40005 bad signature.
            for (int refused : {40002, 40003, 40004, 40005}) {
                EXPECT_NE(*code, refused) << name << ": " << out;
            }
        } else {
            EXPECT_NE(*code, 1099) << name << ": " << out;
        }
    }
    for (const auto& line : capture.lines()) {
        for (const char* secret : {kAppSecret, kEncryptKey, kAuthKey}) {
            ASSERT_EQ(line.text.find(secret), std::string::npos) << "a secret was logged";
        }
    }
}

// A GET carries its values in the address: texts a URL cannot hold as they are must
// still reach the sandbox as the very texts that were signed.
TEST_P(ClientsAgainstSandbox, QueryValuesOfAnyTextAreAcceptedOverGet) {
    const std::string values[] = {
        "a b",   "x#y", "100%",        "1+1",          "\u00e9t\u00e9 \u2713",
        "a&b=c", "%26", "?/;:@!'()*,", "\\\"<>[]{}|^`"};
    for (const std::string& value : values) {
        struct Call {
            std::vector<std::string> args;
            bool payCenter;
        };
        const Call calls[] = {
            {{"QueryOrderRequest", "order_no=" + value, "--get"}, true},
            {{"QueryOrderRequest", "order_no=A1", "--get", "--", "note=" + value}, true},
            {{"KYCStatusRequest", "kycLevel=" + value, "--get"}, false},
            {{"KYCStatusRequest", "kycLevel=1", "--get", "--", "picture_url=" + value}, false},
        };
        for (const Call& c : calls) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--config", config});
            std::string out, err;
            const int rc = pipfold::app::NetCommand::Run(args, out, err);
            const std::string label = c.args.front() + " [" + value + "]";
            ASSERT_EQ(rc, 0) << label << ": " << err;
            const std::optional<int> code = AnswerCode(out, c.payCenter);
            ASSERT_TRUE(code) << label << ": " << out;
            EXPECT_NE(*code, c.payCenter ? 40005 : 1099) << label << ": " << out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndEnvelope, ClientsAgainstSandbox, ::testing::Values(false, true));

}  // namespace
