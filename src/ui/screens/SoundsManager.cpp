/*
 * Plays the game's sounds, which reach their audio sources by two paths. Events published on
 * SoundEvents::Play arrive at OnSound through the subscription made in Awake, while other code
 * calls the static Play with a pointer to a member. Both end in PlayAudioSource, which skips an
 * unset source.
 */
#include "ui/screens/SoundsManager.h"

#include "base/engine/PlayerPrefs.h"
#include "base/engine/Random.h"
#include "base/engine/audio/AudioListener.h"
#include "board/progress/ScoreHandler.h"
#include "core/SoundEvents.h"
#include "play/SceneContext.h"

namespace pipfold {

void SoundsManager::Awake() {
    // The handler captures this, so the subscription is kept in events_ and closed in OnDestroy;
    // it must not outlive the component.
    events_ = SoundEvents::Play.Subscribe([this](GameSound sound) { OnSound(sound); });
    // Only the exact text "off" mutes; any other stored value gives full volume.
    const bool off = engine::PlayerPrefs::GetString(ScoreHandler::VOICESTATE_KEY) == "off";
    engine::AudioListener::SetVolume(off ? 0.0f : 1.0f);
}

void SoundsManager::PlayAudioSource(engine::AudioSource* audioSource) {
    if (audioSource) audioSource->Play();
}

void SoundsManager::Play(Source SoundsManager::*sound) {
    SceneContext* scene = SceneContext::Current();
    if (SoundsManager* s = scene ? scene->soundsManager.get() : nullptr) {
        s->PlayAudioSource((s->*sound).get());
    }
}

void SoundsManager::OnDestroy() {
    events_.Close();
}

SoundsManager::Source SoundsManager::*SoundsManager::SourceOf(GameSound sound) {
    switch (sound) {
        case GameSound::button:
            return &SoundsManager::button;
        case GameSound::explosion:
            return &SoundsManager::explosion;
        case GameSound::gameover:
            return &SoundsManager::gameover;
        case GameSound::gamestart:
            return &SoundsManager::gamestart;
        case GameSound::merge:
            return &SoundsManager::merge;
        case GameSound::mSpawn:
            return &SoundsManager::mSpawn;
        case GameSound::wrongDrop:
            return &SoundsManager::wrongDrop;
        case GameSound::delete_:
            return &SoundsManager::delete_;
        case GameSound::UIButton:
            return &SoundsManager::UIButton;
        case GameSound::born:
            return &SoundsManager::born;
        case GameSound::rotataion:
            return &SoundsManager::rotataion;
        case GameSound::hammer:
            return &SoundsManager::hammer;
    }
    // A value outside the listed cases falls back to the button sound.
    return &SoundsManager::button;
}

void SoundsManager::OnSound(GameSound sound) {
    if (sound == GameSound::merge) {
        // Merges vary in pitch; no draw when there is no merge sound.
        if (!merge) return;
        // The pitch stays on the source, so a merge later started through Play keeps the last one
        // drawn.
        merge->pitch = engine::Random::Range(0.8f, 1.1f);
    }
    PlayAudioSource((this->*SourceOf(sound)).get());
}

}  // namespace pipfold
