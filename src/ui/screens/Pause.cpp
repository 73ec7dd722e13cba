#include "ui/screens/Pause.h"

#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/anim/Animation.h"
#include "base/engine/audio/AudioListener.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/Text.h"
#include "board/progress/ScoreHandler.h"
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
    if (GameManager::instance) GameManager::instance->gamePaused = true;
    GUIManager::Call(&GUIManager::OpenMask);
    ScoreHandler* sh = ScoreHandler::instance;
    if (sh && InGameGUI::instance && sh->score > InGameGUI::instance->lastHighScore) {
        engine::Log::Info("pause: a new best score, kept");
        sh->saveHighScoreToPrefs();
    }
    PlayClip("P1");
}

void Pause::UnPause() {
    if (GameManager::instance) GameManager::instance->gamePaused = false;
    GUIManager::Call(&GUIManager::CloseMask);
    PlayClip("P2");
}

void Pause::ReStart() {
    PlayClip("P2");
    GameManager::Call(&GameManager::RestartGame, true);
}

void Pause::onSoundButtonClick() {
    SoundsManager::Play(&SoundsManager::UIButton);
    ScoreHandler* sh = ScoreHandler::instance;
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
    GameEvents::Listener l;
    l.onGameRestarted = [this](bool fromPause) {
        if (fromPause) UnPause();
    };
    events_ = GameEvents::Subscribe(std::move(l));
}

void Pause::OnDestroy() {
    events_.Close();
}

}  // namespace pipfold
