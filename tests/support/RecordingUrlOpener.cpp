/*
 * Records an address only after IsOpenable accepts it; a refused one returns false.
 */
#include "support/RecordingUrlOpener.h"

namespace platform {

bool RecordingUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) return false;
    opened.push_back(url);
    return true;
}

}  // namespace platform
