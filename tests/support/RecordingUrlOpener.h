#pragma once

#include <string>
#include <vector>
#include "support/RecordingUrlOpener.h"

#include "base/platform/UrlOpener.h"

namespace platform {

// Test double: remembers what it was asked to open.
class RecordingUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace platform
