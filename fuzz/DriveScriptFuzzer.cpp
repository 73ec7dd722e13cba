// `pipfold drive` scripts. A script is refused with a reason naming where it went
// wrong, or read into steps whose times the runner can wait out.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/drive/DriveScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pipfold::app::DriveStep;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pipfold::app::DriveScript script = pipfold::app::ParseDriveScript(text);
    if (!script.error.empty()) {
        // A refusal says where: the array itself or one of its steps.
        if (!script.steps.empty()) std::abort();
        return 0;
    }
    for (const DriveStep& s : script.steps) {
        if (pipfold::app::VerbName(s.verb) == nullptr) std::abort();
        // NaN, negative or endless times would hang or skip the runner's waits.
        if (!(s.seconds >= 0 && s.seconds <= 86400)) std::abort();
        if (s.verb == DriveStep::Verb::Key && s.key == engine::KeyCode::None) std::abort();
        if ((s.verb == DriveStep::Verb::Tap || s.verb == DriveStep::Verb::Dump) && s.path.empty())
            std::abort();
    }
    // Pure: the same text gives the same steps.
    if (pipfold::app::ParseDriveScript(text).steps.size() != script.steps.size()) std::abort();
    return 0;
}
