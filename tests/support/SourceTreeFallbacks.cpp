// Linked into every test and benchmark program: they run from the build tree
// without a copy of the assets or the configuration beside them, so they fall
// back on the source tree's. The shipped programs have no such fallback.
#include "base/engine/Paths.h"
#include "base/util/GameConfig.h"

namespace {

const bool kFallbacks = [] {
    engine::Paths::SetFallbackAssetsDir(PIPFOLD_SOURCE_ASSETS_DIR);
    pipfold::GameConfig::SetFallbackPath(PIPFOLD_SOURCE_CONFIG);
    return true;
}();

}  // namespace
