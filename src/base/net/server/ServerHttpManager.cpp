/*
 * Carries a game-server request from Post or Get to the network and its answer back to OnResult.
 * _Post claims the path in uniqueAPIs, Request builds and sends the message, and OnRequestFinished
 * passes the result to DoResponse, which frees the path, decodes the body and acts on the code.
 * While task->repeat is above 0, a false return from DoResponse starts another round through
 * DoRequest. Request reads headers and GSAPIURL, so _Awake and Start have to run before the first
 * send. uniqueAPIs is static and outlives a manager, so a path that is not erased stays blocked.
 */
#include "base/net/server/ServerHttpManager.h"

#include "base/net/server/AESUtils.h"
#include "base/net/server/HTTPHelper.h"
#include "base/net/server/HttpRespCode.h"
#include "base/net/server/Response.h"
#include "base/net/server/ResponseParser.h"
#include "base/net/server/WaitIndicator.h"
#include "base/platform/HttpPollSystem.h"
#include "base/platform/Services.h"
#include "base/platform/Url.h"
#include "base/util/DebugLog.h"
#include "base/util/HelperFuncs.h"

namespace pipfold::NetWork {
namespace {

std::string Colour(std::string_view colour, const std::string& text) {
    return std::string(colour) + text + std::string(DebugLog::End);
}

std::shared_ptr<Response> ErrorResponse(std::int32_t code, std::string error) {
    auto r = std::make_shared<Response>();
    r->code = code;
    r->error = std::move(error);
    return r;
}

// A request may come without a callback; calling an empty std::function would throw.
void Call(const std::shared_ptr<HttpRequest>& task, const std::shared_ptr<Response>& resp) {
    if (task->OnResult) task->OnResult(resp);
}

}  // namespace

// Assigns the whole list instead of appending, because `headers` is static and a second manager
// would otherwise send each entry twice.
void ServerHttpManager::_Awake() {
    const platform::DeviceInfo& device = platform::Services::Device();
    headers = {{kEngineVersionHeader, device.engineVersion},
               {"AppVer", device.appVersion},
               {"AppPlatform", device.platformName}};
}

// The stored address has no slash at its end, since Request puts one before the path: "/api" and
// "kyc/token" become "/api/kyc/token". Without settings GSAPIURL keeps its earlier value, which is
// empty at first.
void ServerHttpManager::Start() {
    if (auto settings = platform::Services::NetworkSettings()) {
        GSAPIURL = settings->payCenterUrl + "/api";
    } else {
        DebugLog::LogWarning("ServerHttpManager: no FunctionDefine, so no server address");
    }
}

// Without a manager instance the request is dropped and its OnResult is not called.
void ServerHttpManager::Post(std::shared_ptr<HttpRequest> task) {
    if (ServerHttpManager* m = Instance()) m->_Post(std::move(task));
}

void ServerHttpManager::Get(std::shared_ptr<HttpRequest> task) {
    if (ServerHttpManager* m = Instance()) m->_Get(std::move(task));
}

void ServerHttpManager::_Post(std::shared_ptr<HttpRequest> task) {
    // The null test has to come first because IsUniqued gets a reference. A request whose path is
    // already taken ends here without a call to OnResult.
    if (!task || IsUniqued(*task)) return;
    StartCoroutine(Request(std::move(task)));
}

void ServerHttpManager::_Get(std::shared_ptr<HttpRequest> task) {
    if (!task) return;
    // Set before _Post, because Request picks the method and the form of the address from this
    // flag.
    task->isGet = true;
    _Post(std::move(task));
}

// The key is the path alone, not the parameters: two "payment/query" requests for different orders
// still exclude each other until the first one's path is erased.
bool ServerHttpManager::IsUniqued(const HttpRequest& task) {
    if (uniqueAPIs.contains(task.api)) return true;
    uniqueAPIs.insert(task.api);
    return false;
}

// Takes the shared_ptr by value so that the coroutine's own frame keeps the request alive across
// the wait; a reference could dangle once the caller returns.
engine::Task ServerHttpManager::Request(std::shared_ptr<HttpRequest> task) {
    // This delay applies to each send, retries included. With repeatSpace 2 and delayReq 1, a
    // retry waits 2 seconds in DoRequest and then 1 here.
    if (task->delayReq > 0) co_await engine::Seconds{task->delayReq};
    // Counts this send, so `repeat` is the total number of tries: 3 allows sends at 3, 2 and 1,
    // and the third failure finds 0 and stops. A value of 0 or 1 gives one send.
    task->repeat -= 1;
    platform::HttpRequestSpec send;
    if (task->isGet) {
        send.method = platform::HttpMethod::Get;
        send.url = GSAPIURL + "/" + task->api + "?" + task->GenGetParams();
    } else {
        send.method = platform::HttpMethod::Post;
        send.url = GSAPIURL + "/" + task->api;
        // With useRawData the body is JSON text, possibly in the encrypted envelope; otherwise the
        // request writes its own form fields into `send`.
        if (task->useRawData) {
            send.SetHeader("Content-Type", "application/json");
            send.rawBody = CheckUseEncryptData(*task);
        } else {
            task->SetFormFields(send);
        }
    }
    if (!platform::IsSecureOrLoopback(send.url)) {
        RefuseInsecure(task);
        co_return;
    }
    send.timeoutSeconds = task->timeout;
    SetDefHeaders(send);
    platform::HttpPollSystem::Ensure();
    // The answer can arrive after this manager has been destroyed, so the callback tests this
    // reference instead of using a bare `this`.
    engine::Ref<ServerHttpManager> self = this;
    // The lambda copies `task` and `send`, because this coroutine has ended by the time a later
    // answer needs them.
    platform::Services::Http().Send(send, [self, task, send](const platform::HttpResult& result) {
        if (self) {
            self->OnRequestFinished(task, send, result);
        } else {
            // The manager is gone: free the path so a new one can send it.
            uniqueAPIs.erase(task->api);
        }
    });
    ShowWaittingUI(*task);
}

void ServerHttpManager::RefuseInsecure(const std::shared_ptr<HttpRequest>& task) {
    // Nothing was sent, and a retry could not fare better: the caller hears at once.
    uniqueAPIs.erase(task->api);
    const std::string err =
        "[" + task->api + "]: error=" + std::string(HTTPHelper::kInsecureAddress);
    DebugLog::LogWarning(Colour(DebugLog::HttpError, err));
    Call(task, ErrorResponse(HTTPHelper::StateCode(platform::HttpClientState::Error), err));
}

// The indicator is hidden before DoResponse runs, so OnResult may start a request with an
// indicator of its own. A retry shows it again in DoRequest.
void ServerHttpManager::OnRequestFinished(const std::shared_ptr<HttpRequest>& task,
                                          const platform::HttpRequestSpec& request,
                                          const platform::HttpResult& response) {
    HideWaittingUI(*task);
    if (!DoResponse(task, request, response) && task->repeat > 0) StartCoroutine(DoRequest(task));
}

// The second and later tries enter here and not through _Post, whose IsUniqued test could drop
// them. DoResponse has just freed the path, so it is claimed again before the wait, which keeps
// other requests for that path out in the meantime.
engine::Task ServerHttpManager::DoRequest(std::shared_ptr<HttpRequest> task) {
    ShowWaittingUI(*task);
    uniqueAPIs.insert(task->api);
    if (task->repeatSpace > 0) co_await engine::Seconds{task->repeatSpace};
    StartCoroutine(Request(task));
}

// The result steers the retry, not the success: an answer with an error code from the server still
// returns true, because the server did reply. False is for transport failures, HTTP error statuses
// and bodies that could not be decoded.
bool ServerHttpManager::DoResponse(const std::shared_ptr<HttpRequest>& task,
                                   const platform::HttpRequestSpec& /*request*/,
                                   const platform::HttpResult& response) {
    const std::string& api = task->api;
    // Freed before any callback, so that OnResult can post to the same path at once.
    uniqueAPIs.erase(api);
    // For these paths the outcome is ignored, even a failed send: no decoding, no OnResult, no
    // retry.
    if (noHandleResponseAPIs.contains(api)) return true;

    if (response.state != platform::HttpClientState::Finished) {
        std::string err = HTTPHelper::ToRequestErrorString(response);
        DebugLog::LogWarning(Colour(DebugLog::HttpWarning, "[" + api + "] request failed: " + err));
        // With CallOnceWhenError the caller hears only of the last failure. With repeat 3 and
        // three failures, OnResult runs once; without the flag it runs three times.
        if (task->CallOnceWhenError && task->repeat > 0) return false;
        Call(task, ErrorResponse(HTTPHelper::StateCode(response.state), err));
        return false;
    }

    std::shared_ptr<Response> resp;
    std::string text;
    if (response.IsSuccessStatus()) {
        text = response.body;
        // A body that holds a '{' is taken as plain JSON and left alone, so a request marked `zip`
        // also accepts an uncompressed answer.
        if (task->zip && text.find('{') == std::string::npos)
            text = HelperFuncs::ZipDecompress(text);
        if (task->needLog >= 1)
            DebugLog::Log(
                Colour(DebugLog::HttpResponse, "[" + api + "] " + DebugLog::Excerpt(text)));
        // An empty body ends up here as well, even when the request does not use `zip`.
        if (text.empty()) {
            resp = ErrorResponse(HttpRespCode::UnZipFail,
                                 "[" + api + "]: error=cannot unzip the answer");
        } else {
            resp = ResponseParser::ToObjectEx(api, text);
            // The switch below dereferences `resp`, so a parser that returns null is replaced by a
            // record with its own code.
            if (!resp) resp = ErrorResponse(HttpRespCode::SerializeFailEx, "[" + api + "]");
        }
    } else {
        resp = ErrorResponse(
            HttpRespCode::HttpClientError,
            "[" + api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(response));
    }

    const std::string codeApiJson =
        "code=" + std::to_string(resp->code) + " api=" + api + " json=" + DebugLog::Excerpt(text);
    // Works on the record's code, whether it came from the server's JSON or was set above. Except
    // for the failure codes 100000 to 100003, each branch returns true and so ends the retries.
    switch (resp->code) {
        case HttpRespCode::Succ:
            Call(task, resp);
            return true;
        case HttpRespCode::ServerError:
            DebugLog::LogWarning("server error: " + codeApiJson);
            Call(task, resp);
            return true;
        case HttpRespCode::SignError:
            DebugLog::LogError("signature refused: " + codeApiJson);
            Call(task, resp);
            return true;
        case HttpRespCode::ReLogin:
        case HttpRespCode::Black:
        case HttpRespCode::Frozen:
        case HttpRespCode::CommonErrorCode:
            Call(task, resp);
            return true;
        // These four count as handled, but OnResult is not called, so a caller cannot rely on
        // hearing back after every request.
        case HttpRespCode::WithdrawCannotBeCancelled:
        case HttpRespCode::ServerStopped:
        case HttpRespCode::LimitLogin:
        case HttpRespCode::NoAccount:
            return true;
        case HttpRespCode::WillStopServer:
            // Only paths in callbackPopupNoticeAPIs hear of this code; for other paths the request
            // ends without a call.
            if (callbackPopupNoticeAPIs.contains(api)) Call(task, resp);
            return true;
        case HttpRespCode::SerializeFail:
        case HttpRespCode::UnZipFail:
        case HttpRespCode::HttpClientError:
            DebugLog::LogWarning(Colour(DebugLog::HttpWarning, DebugLog::Excerpt(resp->error)));
            [[fallthrough]];
        // SerializeFailEx enters below the log line and shares the rest: report now, or stay quiet
        // while a retry is still due, and return false.
        case HttpRespCode::SerializeFailEx:
            if (!(task->CallOnceWhenError && task->repeat > 0)) Call(task, resp);
            return false;
        // Codes without a case of their own, such as GemNotEnough (1103), are logged and left to
        // the caller.
        default:
            DebugLog::Log(
                Colour(DebugLog::HttpResponse, "[" + api + "] code=" + std::to_string(resp->code) +
                                                   " message=" + DebugLog::Excerpt(resp->message) +
                                                   " error=" + DebugLog::Excerpt(resp->error) +
                                                   " json=" + DebugLog::Excerpt(text)));
            Call(task, resp);
            return true;
    }
}

// Appends to what the request already has, so a Content-Type set in Request stays in place.
void ServerHttpManager::SetDefHeaders(platform::HttpRequestSpec& request) {
    for (const auto& [name, value] : headers) request.headers.emplace_back(name, value);
}

void ServerHttpManager::ShowWaittingUI(const HttpRequest& task) {
    WaitIndicator* ui = WaitIndicator::Current();
    if (!ui) return;
    // waitParentEx takes precedence over waitName; with neither set, the request shows no
    // indicator. HideWaittingUI has to choose in the same order, or it would ask for the wrong
    // name.
    if (task.waitParentEx) {
        ui->Show(task.waitParentEx.get(), task.waitDesc);
    } else if (!task.waitName.empty()) {
        ui->Show(task.waitName, task.waitParent.get(), task.waitDesc);
    }
}

void ServerHttpManager::HideWaittingUI(const HttpRequest& task) {
    WaitIndicator* ui = WaitIndicator::Current();
    if (!ui) return;
    if (task.waitParentEx) {
        // The indicator shown for waitParentEx was given no name, so it is hidden by the name of
        // that parent.
        ui->Hide(task.waitParentEx->name());
    } else if (!task.waitName.empty()) {
        ui->Hide(task.waitName);
    }
}

// Encryption needs both the request's isEncrypt flag and the isOpenMessageEncrypt setting; if
// either is off or there are no settings, the plain JSON goes out unchanged.
std::string ServerHttpManager::CheckUseEncryptData(HttpRequest& task) {
    std::string plain = task.GenPostByteData();
    if (!task.isEncrypt) return plain;
    auto settings = platform::Services::NetworkSettings();
    if (!(settings && settings->isOpenMessageEncrypt)) return plain;
    auto encrypted = AESUtils::AESEncrypt(settings->messageEncryptKey, plain);
    const std::string packed = encrypted ? HelperFuncs::ZipCompress(*encrypted) : "";
    // Read once and used twice, so that the timestamp in the body is the very one that was signed.
    const std::int32_t timestamp = task.GetParamTimeStamp();
    // Written by hand: Base64 and digits need no escaping, and this runs for every body.
    std::string body;
    // The extra 100 bytes are for the fixed text, the digits and the signature; it is only a
    // reservation, and a longer body still grows.
    body.reserve(packed.size() + 100);
    body.append(R"({"encrypted":")").append(packed).append(R"(","timestamp":)");
    body.append(std::to_string(timestamp)).append(R"(,"signature":")");
    // The signature covers the packed text and not the plain JSON, so it has to be made after
    // encryption and compression.
    body.append(task.GenEncryptSignature(packed, timestamp)).append(R"("})");
    return body;
}

void ServerHttpManager::_SendClientLogError(std::string_view _info, const HttpRequest& /*ta*/) {
    DebugLog::LogWarning(_info);
}

}  // namespace pipfold::NetWork
