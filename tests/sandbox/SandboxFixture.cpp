/*
 * Starts a real sandbox server for each test and gives the tests signed requests to send to it
 * over loopback HTTP. A test builds its pairs with SignedPay or SignedGame, sends them through a
 * Pay or Game helper, and gets the answer back as JSON. Signing and the server's clock both read
 * now_, so a request is fresh unless the test moves the clock in between. The clients need the
 * port of a started server, so they work only between SetUp and TearDown.
 */
#include "SandboxFixture.h"

#include "LocalAccess.h"
#include "ParamList.h"

namespace pipfold::sandbox::test {

void SandboxFixture::SetUp() {
    SandboxServer::Options options;
    options.dbPath = DbPath();
    options.settings.payCenterAppKey = kAppKey;
    options.settings.payCenterAppSecret = kAppSecret;
    options.settings.messageEncryptKey = kEncryptKey;
    options.settings.authKey = kAuthKey;
    // Reads now_ at each call instead of copying it, so a test can move time while the server
    // runs; now_ is atomic because server threads may read it meanwhile.
    options.clock = [this] { return now_.load(); };
    options.controlToken = kControlToken;
    // Runs after the defaults are filled in, so an override wins, and before the move, after which
    // options must not be used.
    Configure(options);
    server_ = std::make_unique<SandboxServer>(std::move(options));
    server_->Start();
}

void SandboxFixture::TearDown() {
    // Stopped here because members are destroyed in reverse order: dir_, which holds the database
    // file, goes before server_.
    server_->Stop();
}

httplib::Client SandboxFixture::Client() const {
    auto client = BareClient();
    client.set_default_headers({{LocalAccess::kTokenHeader, server_->controlToken()}});
    return client;
}

httplib::Client SandboxFixture::BareClient() const {
    httplib::Client client("127.0.0.1", server_->port());
    // Ten seconds, so a server that hangs fails the test instead of blocking it.
    client.set_read_timeout(10, 0);
    // Head and body go out in two writes; do not let the body wait for a delayed ACK.
    client.set_tcp_nodelay(true);
    // The query strings are written by hand, as the clients write them.
    client.set_url_encode(false);
    return client;
}

std::string SandboxFixture::PageFormToken(const std::string& orderNo) {
    auto page = BareClient().Get(("/checkout/" + orderNo).c_str());
    if (!page) return "";
    // Matches the page text exactly: name, one space, then value. The token runs from the end of
    // the marker to the next quote, so value="abc" gives "abc".
    const std::string marker =
        std::string("name=\"") + LocalAccess::kFormTokenField + "\" value=\"";
    const size_t at = page->body.find(marker);
    if (at == std::string::npos) return "";
    const size_t start = at + marker.size();
    return page->body.substr(start, page->body.find('"', start) - start);
}

httplib::Result SandboxFixture::PressButton(const std::string& orderNo, const std::string& button,
                                            const std::string& formToken) {
    // Uses the bare client, as a browser has no control token. The form token goes into the body
    // unescaped.
    return BareClient().Post(("/checkout/" + orderNo + "/" + button).c_str(),
                             std::string(LocalAccess::kFormTokenField) + "=" + formToken,
                             "application/x-www-form-urlencoded");
}

httplib::Result SandboxFixture::PressButton(const std::string& orderNo, const std::string& button) {
    return PressButton(orderNo, button, PageFormToken(orderNo));
}

SandboxFixture::Pairs SandboxFixture::SignedPay(const Pairs& extra, const std::string& nonce) {
    // An empty nonce means a new one, "nonce1", "nonce2" and so on; passing one lets a test repeat
    // it.
    Pairs pairs = {{"nonce", nonce.empty() ? "nonce" + std::to_string(++nonceCounter_) : nonce},
                   {"app_key", kAppKey},
                   {"app_user_id", "4242"}};
    pairs.insert(pairs.end(), extra.begin(), extra.end());
    pairs.emplace_back("timestamp", std::to_string(now_.load()));
    pairs.emplace_back("signature", Peer::PythonPayCenterSignature(pairs, kAppSecret));
    return pairs;
}

SandboxFixture::Pairs SandboxFixture::SignedGame(const Pairs& extra, bool isGet) {
    Pairs pairs = extra;
    pairs.emplace_back("timestamp", std::to_string(now_.load()));
    // isGet must agree with sending by GameGet or GamePost, since it changes the signed text.
    pairs.emplace_back("signature", Peer::PythonGameServerSignature(pairs, kAuthKey, isGet));
    return pairs;
}

std::string SandboxFixture::FormBody(const Pairs& pairs) {
    std::string body;
    for (const auto& [k, v] : pairs) {
        if (!body.empty()) body += '&';
        body += ParamList::PercentEncode(k) + "=" + ParamList::PercentEncode(v);
    }
    return body;
}

std::string SandboxFixture::QueryString(const Pairs& pairs) {
    std::string query;
    for (const auto& [k, v] : pairs) {
        if (!query.empty()) query += '&';
        std::string value;
        // Only "&" is escaped, so "a&b%" becomes "a%26b%"; the client has URL encoding off and
        // adds none.
        for (char c : v) value += c == '&' ? std::string("%26") : std::string(1, c);
        query += k + "=" + value;
    }
    return query;
}

nlohmann::json SandboxFixture::ParseBody(const httplib::Result& result) {
    if (!result) return nlohmann::json();
    // With exceptions off, bad JSON gives a discarded value and no response gives null;
    // is_object() is false for both.
    return nlohmann::json::parse(result->body, nullptr, false);
}

nlohmann::json SandboxFixture::PayPost(const std::string& api, const Pairs& pairs) {
    auto client = Client();
    return ParseBody(client.Post(("/api/v1/" + api).c_str(), FormBody(pairs),
                                 "application/x-www-form-urlencoded"));
}

nlohmann::json SandboxFixture::PayGet(const std::string& api, const Pairs& pairs) {
    auto client = Client();
    return ParseBody(client.Get(("/api/v1/" + api + "?" + QueryString(pairs)).c_str()));
}

nlohmann::json SandboxFixture::GamePost(const std::string& api, const Pairs& pairs) {
    auto client = Client();
    return ParseBody(
        client.Post(("/api/" + api).c_str(), FormBody(pairs), "application/x-www-form-urlencoded"));
}

nlohmann::json SandboxFixture::GameGet(const std::string& api, const Pairs& pairs) {
    auto client = Client();
    return ParseBody(client.Get(("/api/" + api + "?" + QueryString(pairs)).c_str()));
}

}  // namespace pipfold::sandbox::test
