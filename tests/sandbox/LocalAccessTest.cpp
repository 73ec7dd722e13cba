// Web pages the developer happens to open must not drive the sandbox: the control paths
// want the printed token from a tool, the payment pages their own form and address.
#include <gtest/gtest.h>

#include "LocalAccess.h"
#include "OrderStore.h"
#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

// Sends the sandbox requests as a tool, its own page or a foreign page would send them, varying
// the Host, Origin and Sec-Fetch-Site headers, the body type and the token. Control paths take
// their token from a header, payment pages from a form field. BareClient is used so that each case
// decides its own headers. Where a request could change an order, the stored status is checked
// next to the HTTP status, since a 403 that still changed the order would be a failure. The last
// test puts Host values to LocalAccess directly.
class Access : public SandboxFixture {
  protected:
    std::string Own() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    // Creates an order through the signed pay API and returns its number, or "" when the answer's
    // data has none.
    std::string NewOrder(const std::string& appOrderId) {
        return PayPost("payments/paypal", SignedPay({{"app_order_id", appOrderId},
                                                     {"amount", "5"},
                                                     {"callback_url", "x"},
                                                     {"currency", "USD"}}))["data"]
            .value("order_no", "");
    }
    // Reads the store directly, so looking does not count as a request. The order must exist, as
    // the result of Find is used unchecked.
    int Stored(const std::string& orderNo) { return server_->orders().Find(orderNo)->status; }
};

TEST_F(Access, ControlPathsAnswerOnlyToolsHoldingTheToken) {
    const std::string orderNo = NewOrder("control");
    const std::string port = std::to_string(server_->port());
    struct Case {
        const char* what;
        httplib::Headers headers;  // the token is added unless the case sets its own
        const char* type;          // POST body type; nullptr: a GET
        int status;
    };
    // "no token" sends an empty header, because a missing one would be filled in below. A page's
    // Origin is refused even when it is the sandbox's own. The three refused body types are those
    // a web page can post to another site without a CORS preflight, which JSON would trigger.
    const std::vector<Case> cases = {
        {"tool", {}, nullptr, 200},
        {"tool posting JSON", {}, "application/json", 200},
        {"tool by name", {{"Host", "localhost:" + port}}, nullptr, 200},
        {"tool over IPv6 loopback", {{"Host", "[::1]:" + port}}, nullptr, 200},
        {"no token", {{LocalAccess::kTokenHeader, ""}}, nullptr, 403},
        {"wrong token", {{LocalAccess::kTokenHeader, "test-control-tokeN"}}, nullptr, 403},
        {"rebound name", {{"Host", "attacker.example:" + port}}, nullptr, 403},
        {"name under the address", {{"Host", "127.0.0.1.attacker.example:" + port}}, nullptr, 403},
        {"another port", {{"Host", "127.0.0.1:1"}}, nullptr, 403},
        {"no port", {{"Host", "127.0.0.1"}}, nullptr, 403},
        {"page of another site", {{"Origin", "http://attacker.example"}}, nullptr, 403},
        {"page of this sandbox", {{"Origin", "http://127.0.0.1:" + port}}, nullptr, 403},
        {"cross-site fetch", {{"Sec-Fetch-Site", "cross-site"}}, nullptr, 403},
        {"another local port", {{"Sec-Fetch-Site", "same-site"}}, nullptr, 403},
        {"form post", {}, "application/x-www-form-urlencoded", 403},
        {"plain text post", {}, "text/plain", 403},
        {"multipart post", {}, "multipart/form-data; boundary=x", 403},
        {"tool posting JSON again", {}, "application/json", 200},
    };
    for (const auto& c : cases) {
        httplib::Headers headers = c.headers;
        // Headers is a multimap, so adding the token without this check would send it twice in the
        // two token cases.
        if (!headers.count(LocalAccess::kTokenHeader)) {
            headers.emplace(LocalAccess::kTokenHeader, kControlToken);
        }
        auto client = BareClient();
        // Each post would mark the order failed; a refused one leaves it as it was.
        const std::string type = c.type ? c.type : "";
        // The multipart body carries status 2 as a proper form field; the other types all get JSON
        // text.
        const std::string body = type.rfind("multipart/", 0) == 0
                                     ? "--x\r\nContent-Disposition: form-data; "
                                       "name=\"status\"\r\n\r\n2\r\n--x--\r\n"
                                     : R"({"status":2})";
        // An accepted post leaves status 2 behind, so without this reset a later refusal would
        // look like a change.
        if (c.type) server_->orders().SetStatus(orderNo, 0, 0);
        auto res = c.type ? client.Post(("/__sandbox/orders/" + orderNo + "/status").c_str(),
                                        headers, body, c.type)
                          : client.Get("/__sandbox/health", headers);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        if (c.type) {
            EXPECT_EQ(Stored(orderNo), c.status == 200 ? 2 : 0) << c.what;
        }
    }
}

TEST_F(Access, PaymentPagesServeOnlyTheirOwnAddressAndForm) {
    const std::string port = std::to_string(server_->port());
    // A page looked up under a rebound name neither opens the order nor shows its form.
    const std::string hidden = NewOrder("hidden");
    auto rebound =
        BareClient().Get(("/checkout/" + hidden).c_str(), {{"Host", "attacker.example:" + port}});
    ASSERT_TRUE(rebound);
    EXPECT_EQ(rebound->status, 403);
    // Finding the field name would mean the form, and with it the token, had been shown.
    EXPECT_EQ(rebound->body.find(LocalAccess::kFormTokenField), std::string::npos);
    // Fetching a page moves its order from 0 to 1, as the last check of this test shows, so 0
    // means it was not opened.
    EXPECT_EQ(Stored(hidden), 0);

    const std::string other = NewOrder("other");
    const std::string otherToken = PageFormToken(other);
    ASSERT_FALSE(otherToken.empty());
    struct Case {
        const char* what;
        httplib::Headers headers;
        // False does not mean that no token is sent: the case then uses the one from another
        // order's page, which must not work for this order.
        bool ownToken;
        int status;
    };
    // The refused cases after the first all carry the right token, so only their headers can be
    // the reason. The last case sends this sandbox's own Origin, which the control paths refuse
    // but the payment form accepts.
    const std::vector<Case> cases = {
        {"no form token", {}, false, 403},
        {"rebound name", {{"Host", "attacker.example:" + port}}, true, 403},
        {"another site's page", {{"Origin", "http://attacker.example"}}, true, 403},
        {"another local port's page", {{"Origin", "http://127.0.0.1:1"}}, true, 403},
        {"cross-site post", {{"Sec-Fetch-Site", "cross-site"}}, true, 403},
        {"same-site post", {{"Sec-Fetch-Site", "same-site"}}, true, 403},
        {"the page itself",
         {{"Origin", "http://127.0.0.1:" + port}, {"Sec-Fetch-Site", "same-origin"}},
         true,
         303},
    };
    for (const auto& c : cases) {
        const std::string orderNo = NewOrder(std::string("case-") + c.what);
        const std::string token = c.ownToken ? PageFormToken(orderNo) : otherToken;
        ASSERT_FALSE(token.empty()) << c.what;
        // Has to follow the token fetch, which itself changes the status: an order whose page was
        // opened starts at 1, one using the other token at 0.
        const int before = Stored(orderNo);
        auto res = BareClient().Post(("/checkout/" + orderNo + "/pay").c_str(), c.headers,
                                     std::string(LocalAccess::kFormTokenField) + "=" + token,
                                     "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        // Only the accepted post may reach 3, the paid status.
        EXPECT_EQ(Stored(orderNo), c.status == 303 ? 3 : before) << c.what;
    }
    // The order whose token was borrowed is still merely opened; using its token elsewhere did not
    // pay it.
    EXPECT_EQ(Stored(other), 1);
}

TEST(HostHeader, NamesThisSandboxOnlyByAddressOrLocalhostAndItsPort) {
    struct Case {
        const char* bind;
        int port;
        const char* host;
        bool ours;
    };
    const Case cases[] = {
        {"127.0.0.1", 8787, "127.0.0.1:8787", true},
        {"127.0.0.1", 8787, "localhost:8787", true},
        {"127.0.0.1", 8787, "LocalHost:8787", true},
        {"127.0.0.1", 8787, "[::1]:8787", true},
        {"127.0.0.1", 8787, "127.0.0.2:8787", true},
        {"127.0.0.1", 8787, "127.0.0.1", false},
        {"127.0.0.1", 8787, "127.0.0.1:8788", false},
        {"127.0.0.1", 8787, "127.0.0.1:08787x", false},
        {"127.0.0.1", 8787, "127.0.0.1:", false},
        {"127.0.0.1", 8787, ":8787", false},
        {"127.0.0.1", 8787, "", false},
        {"127.0.0.1", 8787, "[::1]", false},
        {"127.0.0.1", 8787, "[::1:8787", false},
        {"127.0.0.1", 8787, "attacker.example:8787", false},
        {"127.0.0.1", 8787, "192.168.1.5:8787", false},
        {"127.0.0.1", 8787, "attacker.example@127.0.0.1:8787", false},
        {"127.0.0.1", 8787, "127.0.0.1:8787@attacker.example", false},
        {"127.0.0.1", 8787, "127.0.0.1:8787/path", false},
        {"127.0.0.1", 8787, "127.1:8787", false},
        {"127.0.0.1", 8787, "127.0.0.1:8787 ", false},
        {"127.0.0.1", 80, "127.0.0.1", true},
        {"192.168.1.5", 8787, "192.168.1.5:8787", true},
        {"192.168.1.5", 8787, "192.168.1.6:8787", false},
        {"0.0.0.0", 8787, "192.168.1.6:8787", true},
        {"0.0.0.0", 8787, "[fe80::1]:8787", true},
        {"0.0.0.0", 8787, "attacker.example:8787", false},
    };
    for (const auto& c : cases) {
        const LocalAccess access(c.bind, c.port, "token");
        EXPECT_EQ(access.HostIsOurs(c.host), c.ours) << c.bind << " " << c.host;
    }
}

}  // namespace
}  // namespace pipfold::sandbox::test
