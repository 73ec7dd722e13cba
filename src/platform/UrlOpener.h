#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Opens web pages, the system browser and mail links with the system's URL
// opener. Only http, https and mailto addresses are opened.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or the opener could not be started.
    virtual bool Open(const std::string& url) = 0;

    [[nodiscard]] static bool IsOpenable(const std::string& url);

    [[nodiscard]] static UrlOpener& Current();
    static void Set(std::shared_ptr<UrlOpener> opener);
};

// The desktop opener: `xdg-open` with the address as its one argument, never
// through a shell, in an environment without the game's PIPFOLD_* variables.
class XdgUrlOpener : public UrlOpener {
  public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace platform
