#pragma once

#include "base/engine/headless/TempDir.h"

namespace pipfold::test {

using engine::TempDir;

}  // namespace pipfold::test
