#include "screens/SoundsManager.h"

namespace pipfold {

SoundsManager* SoundsManager::instance = nullptr;

void SoundsManager::PlayAudioSource(engine::AudioSource* audioSource) {
    if (audioSource) audioSource->Play();
}

void SoundsManager::Play(Source SoundsManager::*sound) {
    if (instance) instance->PlayAudioSource((instance->*sound).get());
}

}  // namespace pipfold
