#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SandboxFixture.h"

namespace pipfold::sandbox::test {
namespace {

// Python's own TLS client, which checks the certificate against the one we made: a
// request to `url` (a POST of the body file's form when one is given); prints the status,
// the Set-Cookie header and the body as JSON.
constexpr const char* kClient = R"(import json, ssl, sys, urllib.request
ca, url = sys.argv[1], sys.argv[2]
data = open(sys.argv[3], 'rb').read() if len(sys.argv) > 3 else None
req = urllib.request.Request(url, data=data, method='POST' if data is not None else 'GET')
if data is not None:
    req.add_header('Content-Type', 'application/x-www-form-urlencoded')
with urllib.request.urlopen(req, context=ssl.create_default_context(cafile=ca)) as r:
    print(json.dumps({'status': r.status, 'cookie': r.headers.get('Set-Cookie', ''),
                      'body': r.read().decode()}))
)";

std::string MakeCertificate(const std::string& cert, const std::string& key) {
    return Peer::Run(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        " -days 2 -subj /CN=pipfold-test -addext subjectAltName=IP:127.0.0.1"
        " -keyout " +
        key + " -out " + cert + " 2>/dev/null");
}

class HttpsTest : public SandboxFixture {
  protected:
    void Configure(SandboxServer::Options& options) override {
        std::filesystem::create_directories(dir_.File("web"));
        std::ofstream(dir_.File("web/index.html")) << "<!doctype html><title>game</title>";
        options.webRoot = dir_.File("web");
        MakeCertificate(dir_.File("cert.pem"), dir_.File("key.pem"));
        options.certFile = dir_.File("cert.pem");
        options.keyFile = dir_.File("key.pem");
    }

    nlohmann::json Fetch(const std::string& path, const std::string* body = nullptr) {
        const std::string url = "https://127.0.0.1:" + std::to_string(server_->port()) + path;
        std::string command =
            "python3 " + Peer::TempFile(kClient) + " " + dir_.File("cert.pem") + " " + url;
        if (body) command += " " + Peer::TempFile(*body);
        return nlohmann::json::parse(Peer::Run(command));
    }
};

TEST_F(HttpsTest, PagesAndPaymentsGoOverTlsAndHandOutHttpsAddresses) {
    auto page = Fetch("/index.html");
    EXPECT_EQ(200, page["status"]);
    EXPECT_EQ("<!doctype html><title>game</title>", page["body"]);

    const std::string empty;
    auto visit = Fetch("/visit-key", &empty);
    EXPECT_NE(std::string::npos, visit["cookie"].get<std::string>().find("; Secure"));

    const std::string launch = FormBody(SignedPay({{"app_order_id", "tls-order-1"},
                                                   {"amount", "5"},
                                                   {"callback_url", "http://"},
                                                   {"currency", "USD"}}));
    auto paypal = Fetch("/api/v1/payments/paypal", &launch);
    auto answer = nlohmann::json::parse(paypal["body"].get<std::string>());
    ASSERT_EQ(1, answer.value("status", 0)) << answer.dump();
    const std::string checkout = answer["data"]["url"];
    EXPECT_EQ(0u, checkout.rfind(
                      "https://127.0.0.1:" + std::to_string(server_->port()) + "/checkout/", 0))
        << checkout;
}

TEST_F(HttpsTest, PlainHttpOnTheTlsPortGetsNoAnswer) {
    httplib::Client plain = BareClient();
    plain.set_read_timeout(2, 0);
    auto r = plain.Get("/index.html");
    EXPECT_TRUE(!r || r->status != 200);
    // The port serves on.
    EXPECT_EQ(200, Fetch("/index.html")["status"]);
}

TEST(HttpsStartTest, ACertificateThatCannotServeStopsTheStartNamingTheFile) {
    pipfold::test::TempDir dir;
    MakeCertificate(dir.File("a.pem"), dir.File("a.key"));
    MakeCertificate(dir.File("b.pem"), dir.File("b.key"));
    std::ofstream(dir.File("junk.pem")) << "not a certificate";
    struct Case {
        std::string cert, key, named;
    };
    const Case cases[] = {
        {dir.File("a.pem"), dir.File("b.key"), dir.File("b.key")},
        {dir.File("junk.pem"), dir.File("a.key"), dir.File("junk.pem")},
        {dir.File("missing.pem"), dir.File("a.key"), dir.File("missing.pem")},
        {dir.File("a.pem"), "", "both a certificate and its key"},
    };
    for (const Case& c : cases) {
        SandboxServer::Options options;
        options.dbPath = dir.File("orders.sqlite");
        options.settings.payCenterAppKey = "k";
        options.settings.payCenterAppSecret = "0123456789abcdef";
        options.settings.messageEncryptKey = "0123456789abcdef";
        options.settings.authKey = "a";
        options.certFile = c.cert;
        options.keyFile = c.key;
        SandboxServer server(std::move(options));
        try {
            server.Start();
            ADD_FAILURE() << "started with " << c.cert << " and " << c.key;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.named)) << e.what();
        }
    }
}

}  // namespace
}  // namespace pipfold::sandbox::test
