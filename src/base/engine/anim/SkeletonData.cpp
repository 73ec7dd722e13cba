/*
 * Keeps clips under their own names, so adding one whose name is already present replaces the
 * earlier clip.
 */
#include "base/engine/anim/SkeletonData.h"

namespace engine {

void SkeletonData::AddClip(SkeletonClip clip) {
    std::string name = clip.name();
    clips_.insert_or_assign(std::move(name), std::move(clip));
}

const SkeletonClip* SkeletonData::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace engine
