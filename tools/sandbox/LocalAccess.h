#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
}

namespace pipfold::sandbox {

// Who may use the sandbox's own paths. Any web page the developer opens can send requests
// to a loopback port, and a name it controls can be pointed at 127.0.0.1, so:
// - the control paths want the token printed at start, the sandbox's own address in Host,
//   no browser cross-origin marks and, for a body, a JSON content type (which a foreign
//   page cannot send without a preflight the sandbox never grants);
// - the payment pages want the sandbox's address in Host, and their Pay and Cancel posts
//   come from the page itself and carry the order's form token.
class LocalAccess {
  public:
    static constexpr const char* kTokenHeader = "X-Sandbox-Token";
    static constexpr const char* kFormTokenField = "form_token";

    LocalAccess(std::string bindHost, int port, std::string controlToken);

    // The reason a request is refused, or nullopt.
    [[nodiscard]] std::optional<std::string> RefuseControl(const httplib::Request& req) const;
    [[nodiscard]] std::optional<std::string> RefusePage(const httplib::Request& req) const;
    [[nodiscard]] std::optional<std::string> RefusePageAction(const httplib::Request& req,
                                                              const std::string& orderNo) const;

    // What the order's page forms carry; only this process knows the key behind it.
    [[nodiscard]] std::string FormToken(const std::string& orderNo) const;
    // host[:port] names this sandbox: our port, and an address literal (loopback, the bound
    // address, any when bound to all) or "localhost"; a DNS name could be anyone's.
    [[nodiscard]] bool HostIsOurs(std::string_view host) const;

  private:
    [[nodiscard]] static bool CrossSite(const httplib::Request& req);

    std::string bindHost_;
    bool bindAll_ = false;
    int port_;
    std::string controlToken_;
    std::string formKey_;
};

}  // namespace pipfold::sandbox
