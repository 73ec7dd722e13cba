/*
 * Holds the running score, the records, the coins and a set of flags, and mirrors them in the
 * preference store. Awake fills the main fields; later changes to lifetime score, best score and
 * coins are written first and announced through ProgressEvents afterwards. The flag methods work
 * in pairs, one writing the store and the other copying it into the field.
 */
#include "board/progress/ScoreHandler.h"

#include "base/engine/PlayerPrefs.h"
#include "core/ProgressEvents.h"

namespace pipfold {

using engine::PlayerPrefs;

// The voice state and the three first-use flags are not read here; their own Load methods fetch
// them.
void ScoreHandler::Awake() {
    highScore = PlayerPrefs::GetInt(HIGHSCORE_KEY, 0);
    lifetimeScore = PlayerPrefs::GetInt(LIFETIMESCORE_KEY, 0);
    specialPoints = PlayerPrefs::GetInt(SPECIALPOINTS_KEY, 0);
    doublCoinsState = PlayerPrefs::GetString(DOUBLECOINS_KEY);
    numberOfTime = PlayerPrefs::GetInt(PLAYTIMES_KEY, 0);
}

void ScoreHandler::increaseScore(int valueToAdd) {
    // Both totals change before the event is raised, so a handler reading them finds the new
    // values.
    score += valueToAdd;
    lifetimeScore += valueToAdd;
    PlayerPrefs::SetInt(LIFETIMESCORE_KEY, lifetimeScore);
    ProgressEvents::ScoreChanged();
    // Strictly greater, so equalling the best raises nothing. With a best of 500, going from 480
    // to 510 stores 510 and raises HighScoreChanged after ScoreChanged.
    if (highScore < score) {
        highScore = score;
        PlayerPrefs::SetInt(HIGHSCORE_KEY, highScore);
        ProgressEvents::HighScoreChanged();
    }
}

void ScoreHandler::increaseSpecialPoints(int valueToAdd) {
    specialPoints += valueToAdd;
    PlayerPrefs::SetInt(SPECIALPOINTS_KEY, specialPoints);
    ProgressEvents::CoinsChanged();
}

void ScoreHandler::removeSpecialPoints(int specialPointsToRemove) {
    specialPoints -= specialPointsToRemove;
    // Stored at once: a spend must not come back when the process dies before
    // the next credit.
    PlayerPrefs::SetInt(SPECIALPOINTS_KEY, specialPoints);
    ProgressEvents::CoinsChanged();
}

void ScoreHandler::increaseSecondaryScore(int valueToAdd) {
    secondaryScore += valueToAdd;
}

// Clears only what belongs to one game; best score, lifetime score and coins carry over.
void ScoreHandler::reset() {
    score = 0;
    secondaryScore = 0;
}

void ScoreHandler::saveHighScoreToPrefs() {
    PlayerPrefs::SetInt(HIGHSCORE_KEY, highScore);
}
void ScoreHandler::loadHighScoreFromPrefs() {
    highScore = PlayerPrefs::GetInt(HIGHSCORE_KEY, 0);
}

void ScoreHandler::SaveNumberOfTime() {
    numberOfTime += 1;
    PlayerPrefs::SetInt(PLAYTIMES_KEY, numberOfTime);
}
void ScoreHandler::LoadNumberOfTime() {
    numberOfTime = PlayerPrefs::GetInt(PLAYTIMES_KEY, 0);
}

// Writes the store only: doublCoinsState keeps its old value until LoadDoubleCoinsState or Awake
// reads it again.
void ScoreHandler::SaveDoubleCoinsState() {
    PlayerPrefs::SetString(DOUBLECOINS_KEY, "true");
}
void ScoreHandler::LoadDoubleCoinsState() {
    doublCoinsState = PlayerPrefs::GetString(DOUBLECOINS_KEY);
}

// The voiceState field does not follow either save until LoadVoiceState runs.
void ScoreHandler::SaveVoiceStateOn() {
    PlayerPrefs::SetString(VOICESTATE_KEY, "on");
}
void ScoreHandler::SaveVoiceStateOff() {
    PlayerPrefs::SetString(VOICESTATE_KEY, "off");
}
void ScoreHandler::LoadVoiceState() {
    voiceState = PlayerPrefs::GetString(VOICESTATE_KEY);
}

void ScoreHandler::SaveUseDustbinState() {
    PlayerPrefs::SetString(FRISTUSEDUSTBIN_KEY, "true");
}
void ScoreHandler::LoadFirstUseDustbin() {
    fristUseDustbin = PlayerPrefs::GetString(FRISTUSEDUSTBIN_KEY);
}

void ScoreHandler::SaveFristUseShovel() {
    PlayerPrefs::SetString(FRISTUSESHOVEL_KEY, "true");
}
void ScoreHandler::LoadFristUseShovelState() {
    fristUseShovel = PlayerPrefs::GetString(FRISTUSESHOVEL_KEY);
}

// As with the dustbin and shovel flags, the field changes only on the matching load.
void ScoreHandler::SaveFristExplodeSkillState() {
    PlayerPrefs::SetString(FIRSTUSEEXPLODE_KEY, "true");
}
void ScoreHandler::LoadFristUseExplodeSkil() {
    fristUseExplodeSkill = PlayerPrefs::GetString(FIRSTUSEEXPLODE_KEY);
}

}  // namespace pipfold
