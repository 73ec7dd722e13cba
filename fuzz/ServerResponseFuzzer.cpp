// Game-server answers as the transport receives them. The first byte picks the
// path (its low bit the form) and the rest is the body:
//   low bit 0: the HTTP body of a zipped request, through ServerHttpManager::DoResponse
//              (Base64 zlib text when it holds no "{", else JSON) to its answer record,
//              which a JSON body must also give when the server zips it;
//   low bit 1: an answer sealed like a request envelope, Base64(zlib(Base64(IV + AES))),
//              opened by ZipDecompress and the AESUtils decryptions, then parsed.
// A record written back and read again must write the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "base/net/server/AESUtils.h"
#include "base/net/server/HttpRequest.h"
#include "base/net/server/Response.h"
#include "base/net/server/ResponseParser.h"
#include "base/net/server/ServerHttpManager.h"
#include "base/platform/HttpClient.h"
#include "base/util/HelperFuncs.h"

namespace {

using pipfold::NetWork::Response;
using pipfold::NetWork::ResponseParser;

const std::vector<std::string>& Apis() {
    static const std::vector<std::string> apis = [] {
        std::vector<std::string> out;
        for (const auto& [api, parser] : ResponseParser::responseParsers()) out.push_back(api);
        // A method of its own under the charge prefix, and a path nobody registered.
        out.push_back("charge/create/paypal");
        out.push_back("no/such/path");
        return out;
    }();
    return apis;
}

// The transport's own failure records are plain Responses, so the check starts from
// the path's record of what was written.
void CheckRoundTrip(const std::string& api, const Response& first) {
    const std::string once = ResponseParser::ToObjectEx(api, first.ToJson())->ToJson();
    if (ResponseParser::ToObjectEx(api, once)->ToJson() != once) std::abort();
}

// The record DoResponse hands to the request for a 200 answer with `body`.
std::shared_ptr<Response> Received(const std::string& api, const std::string& body) {
    std::shared_ptr<Response> got;
    auto task = std::make_shared<pipfold::NetWork::HttpRequest>(
        [&got](const std::shared_ptr<Response>& r) { got = r; });
    task->api = api;
    task->zip = true;
    task->needLog = 0;
    task->repeat = 0;
    platform::HttpResult result;
    result.state = platform::HttpClientState::Finished;
    result.statusCode = 200;
    result.body = body;
    pipfold::fuzz::FuzzWorld::Get().server().DoResponse(task, platform::HttpRequestSpec{}, result);
    return got;
}

void Answer(const std::string& api, const std::string& body) {
    auto got = Received(api, body);
    if (!got) return;
    CheckRoundTrip(api, *got);
    // A JSON answer and the same answer zipped by the server are one record.
    if (body.find('{') != std::string::npos) {
        auto zipped = Received(api, pipfold::HelperFuncs::ZipCompress(body));
        if (!zipped || zipped->ToJson() != got->ToJson()) std::abort();
    }
}

void Sealed(const std::string& api, const std::string& body) {
    using pipfold::NetWork::AESUtils;
    const std::string key = pipfold::fuzz::FuzzKeys::messageEncryptKey;
    const std::string sealed = pipfold::HelperFuncs::ZipDecompress(body);
    if (sealed.empty()) return;
    auto plain = AESUtils::AESDecrypt(key, sealed);
    auto padded = AESUtils::AESDecryptBytes(key, sealed);
    auto strict = AESUtils::AesDecrypt2(key, sealed);
    // The hand-made padding check and the library's must agree, and keep the same bytes.
    if (plain.has_value() != strict.has_value() || (plain && *plain != *strict)) std::abort();
    if (plain && (!padded || padded->compare(0, plain->size(), *plain) != 0)) std::abort();
    if (plain) CheckRoundTrip(api, *ResponseParser::ToObjectEx(api, *plain));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string& api = Apis()[(data[0] >> 1) % Apis().size()];
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        Sealed(api, body);
    else
        Answer(api, body);
    return 0;
}
