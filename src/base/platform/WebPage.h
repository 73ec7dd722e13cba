#pragma once

#include <functional>
#include <string>

namespace platform {

// The in-app browser page that is open, as a script driving the game reaches
// it. The web view publishes one in the service locator while a page is open.
class WebPage {
  public:
    virtual ~WebPage() = default;
    [[nodiscard]] virtual std::string CurrentUrl() const = 0;
    // Runs `script` in the page; `done` gets its result, now or on a later frame.
    // `ok` is false when the script threw or could not run; `result` then says why.
    virtual void Evaluate(const std::string& script,
                          std::function<void(bool ok, const std::string& result)> done) = 0;
};

}  // namespace platform
