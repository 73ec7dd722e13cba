#pragma once

#include <string>

#include "base/engine/Component.h"
#include "core/SceneInstance.h"

namespace pipfold {

// Sharing. Nothing is shared on this platform; the share picture is prepared
// in the data folder ("/share.png") from the picture resource "xuanchuantu3".
class ShareManager : public SceneInstance<ShareManager> {
  public:
    static const std::string title;

    std::string shareMessage;
    std::string imagePath;
    bool chineseShare = false;

    // Writes the share picture unless it is already there.
    void Copy2SDpath();
    void SetChineseState() { chineseShare = true; }
    void ShareNative();
    void Share(const std::string& /*url*/) {}
    void ShareInsgram() {}
    // Opens the support mail: id, version, device and system filled in, ready to write.
    void SendEmail();
    // The mailto address SendEmail opens, escaped as an absolute URI.
    [[nodiscard]] static std::string SupportMailAddress();

  protected:
    void Awake() override;
};

}  // namespace pipfold
