/*
 * Keeps one list of references per player kind and advances the active players in each tick.
 * Players add themselves through Register and need not sign off, since references that have died
 * are dropped after the pass.
 */
#include "base/engine/anim/AnimationSystem.h"

#include <algorithm>

#include "base/engine/Engine.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/anim/SkeletonAnimation.h"

namespace engine {

namespace {

// Index loop with the size taken up front: a completion call may wake a new
// player, which then starts next frame.
template <class T>
void AdvanceAll(std::vector<Ref<T>>& players, float dt, float unscaled) {
    const size_t n = players.size();
    for (size_t i = 0; i < n; ++i) {
        T* p = players[i].get();
        if (p && p->isActiveAndEnabled()) p->Advance(dt, unscaled);
    }
    // Erased only after the loop, because removing entries during it would shift the indices.
    // Inactive players stay listed.
    std::erase_if(players, [](const Ref<T>& r) { return !r; });
}

}  // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    return engine.System<AnimationSystem>();
}

void AnimationSystem::Tick(float deltaTime, float unscaledDeltaTime) {
    AdvanceAll(skeletons_, deltaTime, unscaledDeltaTime);
    // The size of clips_ is read after the skeletons ran, so a panel player registered by a
    // skeleton's completion call still advances this frame.
    AdvanceAll(clips_, deltaTime, unscaledDeltaTime);
}

void AnimationSystem::Register(SkeletonAnimation* player) {
    skeletons_.emplace_back(player);
}

void AnimationSystem::Register(Animation* player) {
    clips_.emplace_back(player);
}

// Counts live references only, as dead ones linger until the next tick.
int AnimationSystem::playerCount() const {
    auto live = [](const auto& r) { return static_cast<bool>(r); };
    return static_cast<int>(std::count_if(skeletons_.begin(), skeletons_.end(), live) +
                            std::count_if(clips_.begin(), clips_.end(), live));
}

}  // namespace engine
