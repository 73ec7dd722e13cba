/*
 * Sets the overall volume from the stored voice setting and plays sounds by member pointer.
 */
#include "screens/SoundsManager.h"

#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioListener.h"
#include "progress/ScoreHandler.h"

namespace pipfold {

SoundsManager* SoundsManager::instance = nullptr;

void SoundsManager::Awake() {
    instance = this;
    // Only the exact text "off" mutes; other values give full volume.
    const bool off = engine::PlayerPrefs::GetString(ScoreHandler::VOICESTATE_KEY) == "off";
    engine::AudioListener::SetVolume(off ? 0.0f : 1.0f);
}

void SoundsManager::PlayAudioSource(engine::AudioSource* audioSource) {
    if (audioSource) audioSource->Play();
}

void SoundsManager::Play(Source SoundsManager::*sound) {
    // Without a manager the call does nothing.
    if (instance) instance->PlayAudioSource((instance->*sound).get());
}

}  // namespace pipfold
