#pragma once

namespace pipfold {

// The game scene "Game" and the resources it builds from ("Dice", the faces
// "q0"–"q6" and "f7", the bomb "f8", the hammer hit "effe", the merge burst
// and the row explosion).
class GameScene {
  public:
    static constexpr const char* kName = "Game";
    // The game scene with a game under way, for pictures.
    static constexpr const char* kShowcaseName = "GameShowcase";
    // One screen in front, for pictures: "MenuShowcase", "PauseShowcase",
    // "SettingsShowcase", "TutorialShowcase", "SettlementShowcase", "ResultsShowcase".
    static constexpr const char* kScreenShowcases[] = {"MenuShowcase",       "PauseShowcase",
                                                       "SettingsShowcase",   "TutorialShowcase",
                                                       "SettlementShowcase", "ResultsShowcase"};
    // Registers the scene and its resources with the current engine.
    static void Register();
    // Builds the scene's objects (the registered builder).
    static void Build();
};

}  // namespace pipfold
