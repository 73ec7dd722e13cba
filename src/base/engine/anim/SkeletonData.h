#pragma once

#include <map>
#include <string>

#include "base/engine/anim/SkeletonClip.h"

namespace engine {

// The clips of one kind of skeletal graphic (every die face, say), shared by
// all the players that show it.
class SkeletonData {
  public:
    void AddClip(SkeletonClip clip);
    [[nodiscard]] const SkeletonClip* FindClip(const std::string& name) const;
    [[nodiscard]] const std::map<std::string, SkeletonClip>& clips() const { return clips_; }

  private:
    std::map<std::string, SkeletonClip> clips_;
};

}  // namespace engine
