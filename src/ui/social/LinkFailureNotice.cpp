#include "ui/social/LinkFailureNotice.h"

#include <string>

#include "base/engine/Engine.h"
#include "base/platform/UrlOpener.h"
#include "core/text/LanguageHelper.h"
#include "ui/social/Util.h"

namespace pipfold {
namespace {

std::string Text(const platform::UrlOpenFailure& failure) {
    if (failure.openerMissing) return "Links cannot open: install xdg-utils";
    return "The link could not be opened";
}

}  // namespace

void LinkFailureNotice::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    // One toast shows at a time, so several failures in one frame make one notice.
    auto failures = platform::UrlOpener::TakeFailures();
    if (!failures.empty()) {
        const std::string text = Text(failures.back());
        Util::showToast(LanguageHelper::GetString(text, text));
    }
}

void LinkFailureNotice::Install(engine::Engine& engine) {
    engine.System<LinkFailureNotice>();
}

}  // namespace pipfold
