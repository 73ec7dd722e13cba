#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/engine/Vector3.h"
#include "base/platform/Reachability.h"
#include "base/platform/SocialService.h"
#include "board/GridTile.h"
#include "support/Harness.h"
#include "support/ScriptedSocialService.h"

namespace pipfold::test {

// The game scene on the headless backend, started past the main menu.
class GameFixture : public ::testing::Test {
  public:
    // The network counts as reachable and the player service signs in at
    // once, whatever the machine running the tests has; tests swap them.
    GameFixture();
    void SetUp() override;
    void TearDown() override;

    // Opens the scene; with `play` the play button is pressed as well.
    void Open(bool play = true, const std::string& dataDir = {});

    [[nodiscard]] Harness& h() { return *harness_; }
    [[nodiscard]] static GridTile* Tile(int row, int col);
    // Rows of values, row 0 first, e.g. {"0 2 2 0 0", …}; missing rows are empty.
    static void SetBoard(const std::vector<std::string>& rows);
    [[nodiscard]] static std::string Row(int row);
    // The waiting piece becomes dice of exactly these values (left, right).
    void SetPiece(const std::vector<int>& values);
    // Steers the lifted piece until its first die is at `at`, then lets go.
    void DragPieceTo(engine::Vector3 at);
    void DragPieceToTile(int row, int col) { DragPieceTo(Tile(row, col)->transform()->position()); }
    void TapPiece();
    // Drags the bomb from its button until it is at `at`, then lets go.
    void DragBombTo(engine::Vector3 at);
    // Steps until the drop and its merges are over and a new piece waits.
    bool Settle(int maxFrames = 900);
    void TapUi(const char* objectName);
    [[nodiscard]] static engine::Vector3 FirstDie();
    // A tile's value is 0 exactly when no die stands on it, and every die on
    // the board stands on a tile.
    [[nodiscard]] static ::testing::AssertionResult BoardConsistent();
    // The waiting piece is what the spawner deals: one die on the centre spot
    // or two on the side spots, all of them children of the piece.
    [[nodiscard]] static ::testing::AssertionResult PieceFresh();

    std::unique_ptr<Harness> harness_;
    std::shared_ptr<platform::FixedReachability> network_;
    std::shared_ptr<platform::ScriptedSocialService> social_;
};

}  // namespace pipfold::test
