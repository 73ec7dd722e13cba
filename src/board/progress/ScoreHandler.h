/*
 * Declares the component that holds a player's scores, coins and flags, along with the preference
 * keys they are stored under. Fields are public and can be read directly, but assigning one
 * neither stores it nor raises an event; the methods do that work.
 */
#pragma once

#include <string>

#include "base/engine/Component.h"

namespace pipfold {

// Score of the running game, best and lifetime score, coins and the saved
// flags and counters, kept in the preference store.
class ScoreHandler : public engine::Component {
  public:
    // These strings are the stored names, odd spellings included. Changing one leaves the value
    // already saved under the old name unread.
    static constexpr const char* HIGHSCORE_KEY = "HIGHSCORE";
    static constexpr const char* LIFETIMESCORE_KEY = "LIFETIMESCORE";
    static constexpr const char* SPECIALPOINTS_KEY = "SPECIALPOINTS";
    static constexpr const char* PLAYTIMES_KEY = "playTimes";
    static constexpr const char* DOUBLECOINS_KEY = "doubleCoinsState";
    static constexpr const char* VOICESTATE_KEY = "voiceState";
    static constexpr const char* FRISTUSEDUSTBIN_KEY = "fristUseDustbin";
    static constexpr const char* FRISTUSESHOVEL_KEY = "fristUseShovel";
    static constexpr const char* FIRSTUSEEXPLODE_KEY = "first_use_explode";

    // Both scores of the running game live in memory only and start at 0.
    int score = 0;
    int secondaryScore = 0;
    int highScore = 0;
    int lifetimeScore = 0;
    int specialPoints = 0;
    int numberOfTime = 0;
    // The flags are text, not bool: the save methods write "true", or "on" and "off" for the
    // voice.
    std::string doublCoinsState;
    std::string voiceState = "on";
    std::string fristUseDustbin;
    std::string fristUseShovel;
    std::string fristUseExplodeSkill;

    void increaseScore(int valueToAdd);
    void increaseSpecialPoints(int valueToAdd);
    void removeSpecialPoints(int specialPointsToRemove);
    void increaseSecondaryScore(int valueToAdd);
    void reset();
    void saveHighScoreToPrefs();
    void loadHighScoreFromPrefs();
    void SaveNumberOfTime();
    void LoadNumberOfTime();
    void SaveDoubleCoinsState();
    void LoadDoubleCoinsState();
    void SaveVoiceStateOn();
    void SaveVoiceStateOff();
    void LoadVoiceState();
    void SaveUseDustbinState();
    void LoadFirstUseDustbin();
    void SaveFristUseShovel();
    void LoadFristUseShovelState();
    void SaveFristExplodeSkillState();
    void LoadFristUseExplodeSkil();

  protected:
    void Awake() override;
};

}  // namespace pipfold
