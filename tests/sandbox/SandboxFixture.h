#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Peer.h"
#include "SandboxServer.h"
#include "support/TempDir.h"

namespace pipfold::sandbox::test {

// A sandbox on an ephemeral loopback port with known secrets and a clock the test sets,
// and requests signed by the Python peer.
class SandboxFixture : public ::testing::Test {
  protected:
    using Pairs = Peer::Pairs;
    static constexpr const char* kAppKey = "test-app-key";
    static constexpr const char* kAppSecret = "test-app-secret-0123456789abcdef";
    static constexpr const char* kEncryptKey = "test-msg-key-016";
    static constexpr const char* kAuthKey = "test-auth-key";
    static constexpr const char* kControlToken = "test-control-token";

    void SetUp() override;
    void TearDown() override;
    // Changes the options before the sandbox starts.
    virtual void Configure(SandboxServer::Options& /*options*/) {}

    // A client of the sandbox that sends the control token with every request.
    [[nodiscard]] httplib::Client Client() const;
    // One that sends only what the test adds.
    [[nodiscard]] httplib::Client BareClient() const;

    // The form token of the order's open payment page, read from the page as a browser
    // would (which opens the order); "" when the page has no form.
    std::string PageFormToken(const std::string& orderNo);
    // Presses Pay or Cancel ("pay", "cancel") on the order's page with its form token.
    httplib::Result PressButton(const std::string& orderNo, const std::string& button,
                                const std::string& formToken);
    // Opens the page, then presses the button.
    httplib::Result PressButton(const std::string& orderNo, const std::string& button);
    [[nodiscard]] std::string DbPath() const { return dir_.File("orders.sqlite"); }

    // The payment center's base pairs (nonce, app_key, app_user_id, timestamp = now)
    // followed by extra, and the signature last.
    Pairs SignedPay(const Pairs& extra, const std::string& nonce = "");
    // extra plus timestamp = now, and the signature last.
    Pairs SignedGame(const Pairs& extra, bool isGet);

    nlohmann::json PayPost(const std::string& api, const Pairs& pairs);
    nlohmann::json PayGet(const std::string& api, const Pairs& pairs);
    nlohmann::json GamePost(const std::string& api, const Pairs& pairs);
    nlohmann::json GameGet(const std::string& api, const Pairs& pairs);

    // Form body with every byte outside the unreserved set percent-encoded.
    static std::string FormBody(const Pairs& pairs);
    // key=value joined by "&", only "&" in values escaped: the clients' query string.
    static std::string QueryString(const Pairs& pairs);
    static nlohmann::json ParseBody(const httplib::Result& result);

    std::atomic<int64_t> now_{1'700'000'000};
    std::unique_ptr<SandboxServer> server_;
    pipfold::test::TempDir dir_;
    int nonceCounter_ = 0;
};

}  // namespace pipfold::sandbox::test
