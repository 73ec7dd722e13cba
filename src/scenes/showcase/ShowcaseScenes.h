#pragma once

namespace pipfold {

// Scenes for pictures and checks of the game, kept out of the shipped game:
// the game scene with a game under way ("GameShowcase"), and the game scene
// with one screen in front ("MenuShowcase", "PauseShowcase",
// "SettingsShowcase", "TutorialShowcase", "SettlementShowcase",
// "ResultsShowcase").
class ShowcaseScenes {
  public:
    static constexpr const char* kGame = "GameShowcase";
    static constexpr const char* kScreens[] = {"MenuShowcase",       "PauseShowcase",
                                               "SettingsShowcase",   "TutorialShowcase",
                                               "SettlementShowcase", "ResultsShowcase"};
    // Registers them, and the game scene they are built on, with the current engine.
    static void Register();
};

}  // namespace pipfold
