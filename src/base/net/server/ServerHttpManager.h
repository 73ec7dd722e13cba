#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/engine/Task.h"
#include "base/net/server/HttpRequest.h"
#include "base/platform/HttpClient.h"
#include "base/util/InstanceMonoBase.h"

namespace pipfold::NetWork {

class Response;

// The one transport of game-server requests: one request per path at a time,
// delays and retries, the waiting indicator, decoding the answer and handling
// its code before the request's OnResult hears of it.
class ServerHttpManager : public InstanceMonoBase<ServerHttpManager> {
  public:
    inline static std::set<std::string> uniqueAPIs;
    inline static std::string GSAPIURL;
    inline static std::vector<std::pair<std::string, std::string>> headers;
    inline static const std::set<std::string> callbackPopupNoticeAPIs = {"game/start"};
    inline static const std::set<std::string> noHandleResponseAPIs = {"client/report"};
    static constexpr const char* kEngineVersionHeader = "EngineVer";

    static void Post(std::shared_ptr<HttpRequest> task);
    static void Get(std::shared_ptr<HttpRequest> task);
    void _Post(std::shared_ptr<HttpRequest> task);
    void _Get(std::shared_ptr<HttpRequest> task);
    // True (and the request is dropped) when its path is in flight; else claims the path.
    bool IsUniqued(const HttpRequest& task);

    engine::Task Request(std::shared_ptr<HttpRequest> task);
    engine::Task DoRequest(std::shared_ptr<HttpRequest> task);
    // Answers a request whose address would send it in clear to another machine.
    void RefuseInsecure(const std::shared_ptr<HttpRequest>& task);
    void OnRequestFinished(const std::shared_ptr<HttpRequest>& task,
                           const platform::HttpRequestSpec& request,
                           const platform::HttpResult& response);
    // Decodes and dispatches; true means handled (no retry).
    bool DoResponse(const std::shared_ptr<HttpRequest>& task,
                    const platform::HttpRequestSpec& request, const platform::HttpResult& response);

    static void SetDefHeaders(platform::HttpRequestSpec& request);
    void ShowWaittingUI(const HttpRequest& task);
    void HideWaittingUI(const HttpRequest& task);
    // The raw JSON body, or its encrypted envelope when encryption is on for it.
    [[nodiscard]] static std::string CheckUseEncryptData(HttpRequest& task);
    void _SendClientLogError(std::string_view _info, const HttpRequest& ta);

  protected:
    void _Awake() override;
    void Start() override;
};

}  // namespace pipfold::NetWork
