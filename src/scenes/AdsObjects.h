#pragma once

namespace pipfold {

// The ad controller with the configured identifiers and network behaviour,
// and the reward side of the settlement panel. After the screens are built.
void AddAdsObjects();

}  // namespace pipfold
