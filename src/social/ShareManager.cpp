/*
 * Writes the share picture from the sprite library into the data folder as a PNG when the object
 * wakes, unless the file is already there.
 */
#include "social/ShareManager.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/ui/PngEncoder.h"
#include "engine/ui/SpriteLibrary.h"
#include "screens/LanguageHelper.h"

namespace pipfold {

const std::string ShareManager::title = "Play Tumblecrest with me";

void ShareManager::Awake() {
    SceneInstance::Awake();
    imagePath = engine::Paths::DataDir() + "/share.png";
    Copy2SDpath();
}

void ShareManager::Copy2SDpath() {
    std::error_code ec;
    // Only existence counts, so a changed picture does not replace the file. A failed check reads
    // as false instead of throwing.
    if (std::filesystem::exists(imagePath, ec)) return;
    const auto* picture = engine::SpriteLibrary::Instance().Get("xuanchuantu3");
    if (!picture) return;  // no picture resource: no share picture
    engine::PngEncoder::Write(picture->pixmap, imagePath);
}

void ShareManager::ShareNative() {
    engine::Log::Error("");
    (void)LanguageHelper::GetString("share_title", "");
}

}  // namespace pipfold
