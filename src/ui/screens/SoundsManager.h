#pragma once

#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "base/engine/audio/AudioSource.h"
#include "core/SoundEvents.h"
#include "core/Subscription.h"

namespace pipfold {

// The game's sounds, one audio source each.
class SoundsManager : public engine::Component {
  public:
    using Source = engine::Ref<engine::AudioSource>;

    Source button;
    Source explosion;
    Source gameover;
    Source gamestart;
    Source merge;
    Source mSpawn;
    Source wrongDrop;
    Source delete_;  // "delete": a reserved word in C++
    Source UIButton;
    Source born;
    Source rotataion;
    Source hammer;

    // Plays from the start; the sound setting mutes through the master volume.
    void PlayAudioSource(engine::AudioSource* audioSource);
    // Plays one of the sounds of the current engine's game scene, when it has
    // a sound manager: Play(&SoundsManager::born).
    static void Play(Source SoundsManager::*sound);

  protected:
    // Applies the stored sound setting, so a player who muted the game
    // starts muted.
    void Awake() override;
    void OnDestroy() override;

  private:
    static Source SoundsManager::*SourceOf(GameSound sound);
    void OnSound(GameSound sound);
    Subscription events_;
};

}  // namespace pipfold
