/*
 * Checks that a game in progress survives the end of the process and is dropped once it is over,
 * replaced or unreadable. The restoring tests open the scene on a TempDir, arrange a board and a
 * piece, step until the save key appears, destroy the harness and open the same folder again at
 * the main menu. Tapping Continue there must bring back the state read before the restart. Another
 * test compares the saved text with the JSON library's output and reads it back, and the last one
 * shows the menu broken texts. State passes between the two runs through the folder alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/ui/Button.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/util/JsonHelper.h"
#include "board/DicePointHandler.h"
#include "board/progress/SavedGame.h"
#include "board/progress/ScoreHandler.h"
#include "game/GameFixture.h"
#include "play/Dice.h"
#include "play/DiceCompound.h"
#include "play/GameManager.h"
#include "support/SceneReach.h"
#include "support/TempDir.h"
#include "ui/screens/MainMenuGUI.h"

namespace pipfold::test {
namespace {

class ContinueTest : public GameFixture {
  protected:
    // Empty slots are skipped rather than read as 0, so a piece that lost a die gives a shorter
    // list and the comparison fails.
    static std::vector<int> PieceValues() {
        std::vector<int> v;
        for (const auto& d : ScenePiece()->dices) {
            if (d) v.push_back(d->diceValue);
        }
        return v;
    }
    // Asks for activity in the whole hierarchy: a button that is active itself but sits in a
    // hidden menu is not on offer. The menu instance must exist, so Open has to come first.
    static bool ContinueOffered() {
        auto* b = MainMenuGUI::instance->continueButton.get();
        return b && b->gameObject()->activeInHierarchy();
    }
    std::string HudText(const char* name) {
        engine::GameObject* go = h().Find(name);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Tells only that the key exists; whether its text can be read is a separate matter, settled
    // by SavedGame::FromText.
    static bool Saved() { return engine::PlayerPrefs::HasKey(SavedGame::KEY); }
};

TEST_F(ContinueTest, SettledMovesComeBackOnTheSameFolderAndPlayOn) {
    TempDir folder;
    Open(true, folder.path());
    h().Step(2);
    EXPECT_FALSE(Saved()) << "a fresh board is not a move";
    // The 3 dropped at (0,2) completes a row of three 3s. That merge gives the score above zero
    // and the merge count which the restart must preserve; zeros would look the same as a new
    // game.
    SetBoard({"3 3 0 0 0", "1 0 0 0 0", "0 0 0 0 2"});
    SetPiece({3});
    DragPieceToTile(0, 2);
    ASSERT_TRUE(Settle());
    // Tools bought and used leave their prices and charges.
    SceneGame()->skillCount = 2;
    SceneGame()->HammerPrice = 45;
    SceneGame()->trashPrice = 70;
    // The row strings are built before SetBoard starts to reset tiles, so the first four rows are
    // put back as the merge left them. Only the bottom row changes, to hold two 2s for the move
    // after the restart.
    SetBoard({Row(0), Row(1), Row(2), Row(3), "0 0 0 2 2"});
    SetPiece({2});
    h().Step(2);
    ASSERT_TRUE(Saved());

    // Everything to compare is copied out now, because the scene objects it comes from go away
    // with the harness.
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) rows.push_back(Row(r));
    const int score = SceneScore()->score;
    const int merges = SceneScore()->secondaryScore;
    const int last = DicePointHandler::instance->tempLastDiceScore;
    ASSERT_GT(score, 0);

    // The process dies: no menu, no clean shutdown of the game.
    harness_.reset();
    // The scene is opened without pressing play, since PLAY starts a new game and removes the save
    // that is to be continued.
    Open(false, folder.path());
    ASSERT_TRUE(ContinueOffered());
    TapUi("ContinueButton");
    h().Step(2);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Row(r), rows[static_cast<size_t>(r)]) << "row " << r;
    EXPECT_EQ(PieceValues(), std::vector<int>{2});
    EXPECT_EQ(SceneScore()->score, score);
    EXPECT_EQ(SceneScore()->secondaryScore, merges);
    EXPECT_EQ(SceneGame()->skillCount, 2);
    EXPECT_EQ(SceneGame()->HammerPrice, 45);
    EXPECT_EQ(SceneGame()->trashPrice, 70);
    EXPECT_EQ(DicePointHandler::instance->tempLastDiceScore, last);
    EXPECT_TRUE(BoardConsistent());
    // The labels are checked beside the fields: a restored value that never reached the screen
    // would pass the checks above and fail here.
    EXPECT_EQ(HudText("TrashPrice"), "70");
    EXPECT_EQ(HudText("HUD/Score"), std::to_string(score));

    // The saved 2 joins the two 2s on the bottom row.
    DragPieceToTile(4, 2);
    ASSERT_TRUE(Settle());
    // The dropped die's tile is the root, so the new 3 stands in column 2 and the 2s from columns
    // 3 and 4 are gone.
    EXPECT_EQ(Row(4), "0 0 3 0 0");
    EXPECT_GT(SceneScore()->score, score);
    // Counting goes on from the restored number; a counter that began again at zero would give 1
    // here, which equals merges + 1 only if nothing had been merged before.
    EXPECT_EQ(SceneScore()->secondaryScore, merges + 1);
    EXPECT_TRUE(Saved());

    // The saved bombs work: one clears the row the 3 stands in.
    SceneScore()->SaveFristExplodeSkillState();
    DragBombTo(Tile(4, 2)->transform()->position() + engine::Vector3(0, 0.3f, 0));
    EXPECT_EQ(Row(4), "0 0 0 0 0");
    // One of the two restored charges is spent by the drop.
    EXPECT_EQ(SceneGame()->skillCount, 1);
    // The folder is a local and is destroyed when the test body ends, before TearDown runs.
    // Closing the game here keeps it from outliving its data directory.
    harness_.reset();
}

TEST_F(ContinueTest, ATurnedPairComesBackTurned) {
    TempDir folder;
    Open(true, folder.path());
    SetBoard({"1 0 0 0 0"});
    SetPiece({4, 5});
    TapPiece();
    // A second of frames lets the turn play out, so that the positions taken below are those of a
    // piece at rest.
    h().Step(60);
    ASSERT_FLOAT_EQ(ScenePiece()->targetRotation.z, 90);
    const engine::Vector3 left = ScenePiece()->dices[0]->transform()->position();
    const engine::Vector3 right = ScenePiece()->dices[1]->transform()->position();
    ASSERT_TRUE(Saved());

    harness_.reset();
    Open(false, folder.path());
    TapUi("ContinueButton");
    h().Step(2);
    DiceCompound* piece = ScenePiece();
    // Turning moves the dice but leaves their order in the list, so the values still read 4, 5.
    EXPECT_EQ(PieceValues(), (std::vector<int>{4, 5}));
    EXPECT_FLOAT_EQ(piece->targetRotation.z, 90);
    // The angle alone would not show a pair restored with its dice swapped or turned about another
    // point, so each die is also compared with the place it had before.
    EXPECT_NEAR(engine::Vector3::Distance(piece->dices[0]->transform()->position(), left), 0, 1e-3);
    EXPECT_NEAR(engine::Vector3::Distance(piece->dices[1]->transform()->position(), right), 0,
                1e-3);
    harness_.reset();
}

// Goes through the three ways a save ends: a restart from the pause screen, PLAY in the menu, and
// a lost game. Each stage first proves that a save exists, as its absence afterwards would
// otherwise mean nothing.
TEST_F(ContinueTest, GameOverRestartAndPlayDropTheSavedGame) {
    TempDir folder;
    Open(true, folder.path());
    h().Step(2);
    auto saveAMove = [this] {
        SetBoard({"1 0 0 0 0"});
        SetPiece({2});
        h().Step(2);
        return Saved();
    };
    ASSERT_TRUE(saveAMove());
    SceneGame()->RestartGame(true);  // from the pause screen
    h().Step(2);
    EXPECT_FALSE(Saved());

    ASSERT_TRUE(saveAMove());
    // The menu is shown over the running game without a reload, so Continue has to be offered from
    // the save just written.
    MainMenuGUI::instance->Activate();
    EXPECT_TRUE(ContinueOffered());
    TapUi("PlayButton");
    h().Step(2);
    EXPECT_FALSE(Saved()) << "PLAY starts anew";

    // The last free tile filled with nothing to merge: the game ends.
    SetBoard({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 0"});
    SetPiece({3});
    h().Step(2);
    ASSERT_TRUE(Saved());
    DragPieceToTile(4, 4);
    h().Step(120);
    EXPECT_FALSE(Saved());
    harness_.reset();
}

// Both menus, with a game to continue and without: PLAY, Continue, the best
// score and the tips never cover one another.
TEST_F(ContinueTest, TheMenuFitsPlayAndContinueWithoutOverlapInBothStates) {
    TempDir folder;
    Open(true, folder.path());
    SetBoard({"3 3 0 0 0"});
    SetPiece({1});
    DragPieceToTile(4, 4);
    ASSERT_TRUE(Settle());
    h().Step(2);
    ASSERT_TRUE(Saved());
    // A path that finds nothing gives an empty rectangle, whose height of 0 then fails the minimum
    // height check under that path's name.
    auto rect = [this](const char* path) {
        engine::GameObject* go = h().Find(path);
        return go ? go->GetComponent<engine::RectTransform>()->CanvasRect() : engine::Rect{};
    };
    // The state with a save comes first because the second pass deletes the key and nothing writes
    // it again.
    for (bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "a game to continue" : "none");
        if (!saved) {
            engine::PlayerPrefs::DeleteKey(SavedGame::KEY);
            // The menu is still up from the first pass. Hiding it makes the Activate below a new
            // showing, which has to notice that the key is gone.
            MainMenuGUI::instance->Deactivate();
        }
        MainMenuGUI::instance->Activate();
        h().Step();
        ASSERT_EQ(ContinueOffered(), saved);
        std::vector<std::pair<const char*, engine::Rect>> shown = {
            {"MainMenu/PlayButton", rect("MainMenu/PlayButton")},
            {"MainMenu/Best", rect("MainMenu/Best")},
            {"MainMenu/Tips", rect("MainMenu/Tips")},
        };
        if (saved) shown.emplace_back("MainMenu/ContinueButton", rect("MainMenu/ContinueButton"));
        // Apart by a clear gap, each button a finger's height.
        constexpr float kGap = 16;
        constexpr float kFinger = 80;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const engine::Rect& a = shown[i].second;
            // The least height holds for all entries in the list, the best score and the tips as
            // well as the buttons.
            EXPECT_GE(a.height, kFinger) << shown[i].first;
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Rect& b = shown[j].second;
                // One of the two is widened by the gap on all sides, so a plain overlap test also
                // finds neighbours that are too close. If a ends at 200 and b begins at 210, the
                // grown edge is at 216 and the overlap of 6 fails; a gap of exactly 16 passes.
                const engine::Rect grown{a.x - kGap, a.y - kGap, a.width + 2 * kGap,
                                         a.height + 2 * kGap};
                const engine::Rect both = engine::Rect::Intersect(grown, b);
                EXPECT_EQ(both.width * both.height, 0)
                    << shown[i].first << " and " << shown[j].first;
            }
        }
    }
}

// The text is JSON as the library writes it, and reads back as the same game;
// a game saved before the deal was kept reads back without it.
TEST(SavedGameTextTest, TheTextIsTheLibrarysJsonAndReadsBackWhole) {
    using Deal = std::array<std::uint32_t, 4>;
    // Fills all fields, with the varying ones as parameters. The first and the last tile get
    // values of their own, so a list that is shifted or cut short does not compare equal.
    auto game = [](std::vector<int> piece, int turn, int score, bool ad, int tile,
                   std::optional<Deal> deal) {
        SavedGame g;
        g.tiles.assign(SavedGame::TILES, 0);
        g.tiles[0] = tile;
        g.tiles[24] = 7;
        g.piece = std::move(piece);
        g.turn = turn;
        g.score = score;
        g.merges = 12;
        g.bombs = 2;
        g.hammerPrice = 45;
        g.trashPrice = 20;
        g.drawTop = 7;
        g.maximumValue = 7;
        g.lastDrawn = 5;
        g.watchedAd = ad;
        g.deal = deal;
        return g;
    };
    // The values sit at edges: a score of 1 << 30, and deal words of 0xFFFFFFFF and 0x80000000,
    // which do not fit a signed 32-bit number. The last game has no deal and therefore stands for
    // the older format.
    for (const SavedGame& g :
         {game({3}, 0, 0, false, 2, Deal{1, 0, 0, 0}),
          game({1, 6}, 3, 1 << 30, true, 6, Deal{0xFFFFFFFFu, 7, 123456789u, 0x80000000u}),
          game({2, 2}, 1, 123456, false, 0, std::nullopt)}) {
        Json j;
        // The version follows from the content: a game without a deal is written as version 1, and
        // the deal key is left out rather than written as null.
        j["version"] = g.deal ? SavedGame::VERSION : 1;
        j["tiles"] = g.tiles;
        j["piece"] = g.piece;
        j["turn"] = g.turn;
        j["score"] = g.score;
        j["merges"] = g.merges;
        j["bombs"] = g.bombs;
        j["hammerPrice"] = g.hammerPrice;
        j["trashPrice"] = g.trashPrice;
        j["drawTop"] = g.drawTop;
        j["maximumValue"] = g.maximumValue;
        j["lastDrawn"] = g.lastDrawn;
        j["watchedAd"] = g.watchedAd;
        if (g.deal) j["deal"] = *g.deal;
        const std::string text = g.ToText();
        // Comparing with dump() fixes the exact text, including key order and spacing, and not
        // just its meaning.
        EXPECT_EQ(text, j.dump());
        std::string why;
        const std::optional<SavedGame> back = SavedGame::FromText(text, &why);
        ASSERT_TRUE(back) << why << " in " << text;
        EXPECT_EQ(*back, g) << text;
    }
}

TEST_F(ContinueTest, AnUnreadableSavedGameIsDropped) {
    // A game that is valid in all respects. The cases below are edits of its text, and the
    // assertion that it reads back shows that a rejection comes from the edit and not from the
    // starting point.
    SavedGame good;
    good.tiles.assign(SavedGame::TILES, 0);
    good.tiles[0] = 2;
    good.piece = {3};
    good.drawTop = 3;
    good.maximumValue = 7;
    good.hammerPrice = 20;
    good.trashPrice = 20;
    good.deal = {1, 2, 3, 4};
    ASSERT_TRUE(SavedGame::FromText(good.ToText()));
    const std::string text = good.ToText();
    // Replaces the first match only. A pattern that is not found is reported here, since the text
    // would otherwise stay valid and the case would fail for a reason hard to see.
    auto change = [](std::string t, const std::string& from, const std::string& to) {
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    // Starts from the good text each time, so edits do not pile up from case to case; a case that
    // needs two edits wraps this in change().
    auto with = [&](const std::string& from, const std::string& to) {
        return change(text, from, to);
    };
    const std::string version = "\"version\":" + std::to_string(good.deal ? SavedGame::VERSION : 1);
    // The edits depend on the exact text: turning "[2,0," into "[2," leaves 24 tiles, and
    // 4294967296 is one more than a 32-bit word can hold. In the case of the pair, 1s stand on all
    // odd positions; with rows of five the free tiles then touch only at corners, so two dice side
    // by side fit nowhere.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not JSON", "{\"version\":1,"},
        {"an older format", with(version, "\"version\":0")},
        {"a newer format", with(version, "\"version\":3")},
        {"a tile too few", with("[2,0,", "[2,")},
        {"a negative tile", with("[2,0,", "[2,-1,")},
        {"no piece", with("\"piece\":[3]", "\"piece\":[]")},
        {"a text score", with("\"score\":0", "\"score\":\"0\"")},
        {"no top value", with("\"drawTop\":3", "\"drawTop\":0")},
        // Values that pass as numbers but that no game reaches; the first froze
        // the first drop after Continue, drawing for a value other than the only one.
        {"a top value of 1 with 1 drawn last",
         change(with("\"drawTop\":3", "\"drawTop\":1"), "\"lastDrawn\":0", "\"lastDrawn\":1")},
        {"a top value above the highest", with("\"drawTop\":3", "\"drawTop\":8")},
        {"another highest value", with("\"maximumValue\":7", "\"maximumValue\":9")},
        {"a last draw above the top", with("\"lastDrawn\":0", "\"lastDrawn\":4")},
        {"a tile no merge leaves", with("[2,0,", "[8,0,")},
        {"a piece value above the highest", with("\"piece\":[3]", "\"piece\":[8]")},
        {"a fifth quarter turn", with("\"turn\":0", "\"turn\":4")},
        {"a price below the first", with("\"hammerPrice\":20", "\"hammerPrice\":0")},
        {"a full board", with("[2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]",
                              "[2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2]")},
        {"a pair with no two free tiles side by side",
         change(with("[2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]",
                     "[0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,0]"),
                "\"piece\":[3]", "\"piece\":[3,1]")},
        {"a deal that stays at zero", with("\"deal\":[1,2,3,4]", "\"deal\":[0,0,0,0]")},
        {"a deal word past 32 bits", with("\"deal\":[1,2,3,4]", "\"deal\":[4294967296,2,3,4]")},
        {"a deal word below zero", with("\"deal\":[1,2,3,4]", "\"deal\":[-1,2,3,4]")},
        {"a deal of three words", with("\"deal\":[1,2,3,4]", "\"deal\":[1,2,3]")},
        {"no deal in this version", with(",\"deal\":[1,2,3,4]", "")},
    };
    TempDir folder;
    Open(false, folder.path());
    for (const auto& [what, value] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(SavedGame::FromText(value));
        engine::PlayerPrefs::SetString(SavedGame::KEY, value);
        engine::LogCapture log;
        // The menu is already up, from Open or from the previous case, so it is hidden before each
        // showing. Two showings must log a single complaint: the first drops the key, and the
        // second finds no save to read.
        MainMenuGUI::instance->Deactivate();
        MainMenuGUI::instance->Activate();
        MainMenuGUI::instance->Deactivate();
        MainMenuGUI::instance->Activate();
        EXPECT_EQ(log.Count("unreadable saved game"), 1);
        EXPECT_FALSE(ContinueOffered());
        EXPECT_FALSE(Saved());
    }
    harness_.reset();
}

}  // namespace
}  // namespace pipfold::test
