#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A link the system could not open, kept until the game tells the player.
struct UrlOpenFailure {
    std::string url;
    bool openerMissing = false;  // no opener to start at all, rather than one that gave up
};

// Opens web pages, the system browser and mail links with the system's URL
// opener. Only http, https and mailto addresses are opened.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or the opener could not be started.
    virtual bool Open(const std::string& url) = 0;

    // An opener ends long after Open returned, so failures wait here (from any
    // thread) until the main thread takes them.
    static void ReportFailure(UrlOpenFailure failure);
    [[nodiscard]] static std::vector<UrlOpenFailure> TakeFailures();

    [[nodiscard]] static bool IsOpenable(const std::string& url);

    [[nodiscard]] static UrlOpener& Current();
    static void Set(std::shared_ptr<UrlOpener> opener);
};

// The platform's own opener: xdg-open on the desktop, a new tab in the browser.
[[nodiscard]] std::shared_ptr<UrlOpener> MakeSystemUrlOpener();

// The desktop opener: `xdg-open` with the address as its one argument, never
// through a shell, in an environment without the game's PIPFOLD_* variables.
// A missing opener, or one that exits with an error, is reported as a failure.
class XdgUrlOpener : public UrlOpener {
  public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace platform
