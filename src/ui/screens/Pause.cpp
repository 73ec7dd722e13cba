/*
 * Pauses and resumes the game by changing three things together: the game manager's gamePaused
 * flag, the GUI manager's mask and the panel's clip. UnPause reverses InPause, and also runs when
 * GameRestarted arrives with its flag set. The sound button keeps icon, listener volume and stored
 * state in step.
 */
#include "ui/screens/Pause.h"

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/audio/AudioListener.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
#include "core/FlowEvents.h"
#include "core/text/LanguageHelper.h"
#include "play/GameManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/InGameGUI.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

void Pause::Start() {
    if (pauseText) pauseText->text = LanguageHelper::GetString("pause", "pause");
}

void Pause::PlayClip(const char* name) {
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(name);
}

void Pause::InPause() {
    if (scene_.game()) scene_.game()->gamePaused = true;
    if (GUIManager* gui = scene_.gui()) gui->OpenMask();
    ScoreHandler* sh = scene_.score();
    // A score above the HUD's lastHighScore is saved already at the pause. With 500 there, 501 is
    // saved and 500 is not; without a HUD nothing is.
    if (sh && InGameGUI::instance && sh->score > InGameGUI::instance->lastHighScore) {
        engine::Log::Info("pause: a new best score, kept");
        sh->saveHighScoreToPrefs();
    }
    PlayClip("P1");
}

void Pause::UnPause() {
    if (scene_.game()) scene_.game()->gamePaused = false;
    if (GUIManager* gui = scene_.gui()) gui->CloseMask();
    PlayClip("P2");
}

void Pause::ReStart() {
    PlayClip("P2");
    if (GameManager* gm = scene_.game()) gm->RestartGame(true);
}

void Pause::onSoundButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ScoreHandler* sh = scene_.score();
    // Only "off" turns the sound on; any other state, or no score keeper, counts as on and mutes.
    if (sh && sh->voiceState == "off") {
        if (audioButtonImage) audioButtonImage->sprite = audioButtonImageEnabled;
        engine::AudioListener::SetVolume(1);
        sh->SaveVoiceStateOn();
    } else {
        if (audioButtonImage) audioButtonImage->sprite = audioButtonImageDisabled;
        engine::AudioListener::SetVolume(0);
        if (sh) sh->SaveVoiceStateOff();
    }
}

void Pause::Awake() {
    SceneInstance::Awake();
    // Other restarts leave the pause flag, the mask and the panel alone.
    events_ = FlowEvents::GameRestarted.Subscribe([this](bool fromPause) {
        if (fromPause) UnPause();
    });
}

void Pause::OnDestroy() {
    events_.Close();
}

}  // namespace pipfold
