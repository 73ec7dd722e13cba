#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/engine/Color.h"
#include "base/engine/Component.h"
#include "base/engine/Ref.h"
#include "board/progress/SavedGame.h"
#include "core/Subscription.h"
#include "play/SceneContext.h"
#include "rules/Prices.h"

namespace pipfold {

class GridSpawner;
class GridRowsContainer;
class GridTile;

// The game controller: tuning values, the board's scene references, start,
// restart and the bookkeeping at the end of a game.
class GameManager : public engine::Component {
  public:
    static constexpr int SINGLE_DICE_TYPE = 0;
    static constexpr int DOUBLE_DICE_TYPE = 1;
    static constexpr int RANDOM_DICE_TYPE = 2;

    engine::Ref<engine::GameObject> TopBackground;
    engine::Ref<engine::GameObject> tip;
    int HammerPrice = 20;
    float gridTileDistanceOffset = 0.9f;
    int trashPrice = 20;
    int trashPriceAdd = 25;
    int skillCount = 0;
    engine::Ref<engine::GameObject> skill;
    engine::Ref<GridSpawner> gridSpawner;
    engine::Ref<GridRowsContainer> gridRowsContainer;
    engine::Ref<GridTile> firstGridTile;
    std::vector<engine::Color> diceColorList;
    bool canDragSkill = false;
    bool gamePaused = false;
    // What blocks game input: the pause flag, or a payment panel open over the game.
    [[nodiscard]] bool Paused() const;
    int spiderProbability = 80;
    int spawnerCompoundPercentage = 67;
    std::map<std::string, std::string> dic;

    // The hammer and trash prices as the rules read them, and back.
    [[nodiscard]] rules::Prices ToolPrices() const;
    void SetToolPrices(const rules::Prices& prices);

    // The coin reward the last game over credited.
    int lastReward = 0;

    void StartGame();
    // Plays on from the saved unfinished game; false when none can be read.
    bool ContinueGame();
    void RestartGame(bool flag);
    engine::Task GameOver();
    void RespawnDices();
    void ClearGrid();
    void EntryAccountGUI();
    [[nodiscard]] std::string GetString(const std::string& name,
                                        const std::string& defaultValue) const;
    void SpawnGrid();
    void InitMultiLanguage();
    // Signs the player in with the platform's player service.
    void InitLeaderBoard();
    void ProcessAuthentication(bool success);
    void DeleteData();
    // For a scene button while testing: straight to the settlement panel.
    void TestMode();
    // For a scene button while testing: a notice naming the system language.
    void TestDiffculty();
    void DebugCommands();

    // The reward for a finished game: a quarter of the score, doubled by the
    // double-coins product or a watched ad, the whole score with both.
    [[nodiscard]] static int CoinReward(int score, bool doubleCoins, bool watchedAd);

  protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

  private:
    // Saves the game once a move has settled and the board reads differently.
    void SaveWhenSettled();
    bool TakeSnapshot(SavedGame& out) const;

    // A game is under way (not the menu, not over): its moves are saved.
    bool saving_ = false;
    bool restoring_ = false;
    // What the store holds, or the board as dealt before any move.
    std::optional<SavedGame> lastSaved_;
    Subscription events_;

  private:
    // The controller and the score keeper of this component's scene.
    SceneLink scene_{this};
};

}  // namespace pipfold
