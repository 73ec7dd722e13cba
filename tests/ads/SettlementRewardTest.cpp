#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/PlayerPrefs.h"
#include "base/engine/ui/Text.h"
#include "base/platform/ads/AdNetworks.h"
#include "board/progress/ScoreHandler.h"
#include "support/SceneReach.h"
#include "support/ScriptedAdNetworks.h"
#include "ui/ads/AdsControl.h"
#include "ui/ads/PlayADS.h"
#include "ui/screens/AccountGameOver.h"

namespace pipfold::test {
namespace {

// A board with one free tile at the bottom right whose neighbours a 5 does
// not merge with, so dropping a 5 there ends the game.
void FillAllButOne() {
    std::vector<std::string> rows;
    for (int r = 0; r < 5; ++r) {
        std::string s;
        for (int c = 0; c < 5; ++c) {
            s += std::to_string(r == 4 && c == 4 ? 0 : (r * 2 + c) % 5 + 1) + " ";
        }
        rows.push_back(s);
    }
    GameFixture::SetBoard(rows);
}

class SettlementRewardTest : public GameFixture {
  protected:
    void SetUp() override {
        logId_ = engine::Log::AddListener(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId_);
        GameFixture::TearDown();
        platform::AdNetworks::SetPrimary(nullptr);
        platform::AdNetworks::SetSecondary(nullptr);
    }
    [[nodiscard]] bool Logged(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Ends the game with `score` on the board's last free tile; returns once
    // the panel has opened and the game-over task has credited the coins.
    void EndGame(int score, bool settle = true) {
        FillAllButOne();
        SceneScore()->score = score;
        SetPiece({5});
        DragPieceToTile(4, 4);
        ASSERT_TRUE(h().StepUntil(
            [] { return AccountGameOver::instance->gameObject()->activeSelf(); }, 300));
        // The entry clip opens the game-over task at its end.
        if (settle) h().StepSeconds(0.5);
    }
    [[nodiscard]] static std::string Shown() { return AccountGameOver::instance->scoreText->text; }
    [[nodiscard]] bool OfferShown() const {
        engine::GameObject* offer = h().Find("AccountPanel/WatchAds");
        return offer && offer->activeInHierarchy();
    }
    // The game's end: the results panel after the settlement.
    [[nodiscard]] bool MenuShown() const { return h().Find("ShareGUI")->activeSelf(); }
    Harness& h() const { return *harness_; }

    std::vector<std::string> lines;

  private:
    int logId_ = 0;
};

TEST_F(SettlementRewardTest, ThePrimaryNetworkWithoutARewardedAdGrantsNothing) {
    auto primary = std::make_shared<ScriptedPrimaryAds>();
    platform::AdNetworks::SetPrimary(primary);
    platform::AdNetworks::SetSecondary(std::make_shared<ScriptedSecondaryAds>());
    Open();
    AdsControl::instance->currentAdsType = ADS_TYPE::PRIMARY;
    EndGame(100);
    // Nothing loaded, so nothing to offer.
    EXPECT_FALSE(OfferShown());
    AccountGameOver::instance->hasWatchingAds = true;
    lines.clear();
    PlayADS::instance->WatchAds();
    h().Step(3);
    EXPECT_EQ(Shown(), "25");
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SettlementRewardTest, TheGrantCountsUpAThirdOfTheWayByFramesThenJumpsAndCloses) {
    platform::AdNetworks::SetPrimary(std::make_shared<ScriptedPrimaryAds>());
    platform::AdNetworks::SetSecondary(std::make_shared<ScriptedSecondaryAds>());
    struct Case {
        bool watched;
        std::vector<std::string> frames;  // what shows at the grant, then after each frame
    };
    const std::vector<Case> cases = {
        {true, {"26", "27", "28", "29", "30", "31", "32", "33", "34", "50", "50"}},
        {false, {"25", "25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watched);
        Open();
        EndGame(100);
        ASSERT_EQ(Shown(), "25");
        AccountGameOver::instance->hasWatchingAds = c.watched;
        PlayADS::instance->HandleShowResult(ShowResult::Finished);
        EXPECT_TRUE(Logged("The ad was successfully shown."));
        std::vector<std::string> seen{Shown()};
        while (seen.size() < c.frames.size()) {
            h().Step();
            seen.push_back(Shown());
        }
        EXPECT_EQ(seen, c.frames);
        // The settlement closes a second after the target shows.
        h().StepSeconds(0.8);
        EXPECT_FALSE(MenuShown());
        h().StepSeconds(0.4);
        EXPECT_TRUE(MenuShown());
    }
}

// The shipped simulations, the whole way: a game to its end, the offer, the
// ad watched to the end or skipped, and what the balance holds after.
TEST_F(SettlementRewardTest, AWatchedAdDoublesTheCreditedCoinsAndASkippedOneDoesNot) {
    struct Case {
        ADS_TYPE type;
        bool watch;
        int credited;  // of a score of 100
        const char* line;
    };
    const char* shown = "The ad was successfully shown.";
    const char* skipped = "The ad was skipped before reaching the end.";
    for (const Case& c :
         {Case{ADS_TYPE::MEDIATION, true, 50, shown}, Case{ADS_TYPE::MEDIATION, false, 25, skipped},
          Case{ADS_TYPE::SECONDARY, true, 50, shown},
          Case{ADS_TYPE::SECONDARY, false, 25, skipped}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) +
                     (c.watch ? " watched" : " skipped"));
        lines.clear();
        Open();
        // The networks start and load while the player plays.
        h().StepSeconds(2);
        AdsControl::instance->currentAdsType = c.type;
        ASSERT_TRUE(AdsControl::instance->IsRewardedVideoAvailable());
        ASSERT_TRUE(AdsControl::instance->IsSecondaryRewardedAvailable());
        const int before = SceneScore()->specialPoints;
        EndGame(100);
        EXPECT_EQ(SceneScore()->specialPoints, before + 25);
        ASSERT_TRUE(OfferShown());
        TapUi("AccountPanel/WatchAds/Sure");
        h().Step();
        ASSERT_NE(h().Find("RewardedAd"), nullptr);
        EXPECT_FALSE(OfferShown());
        if (c.watch) h().StepSeconds(5.5);
        TapUi("RewardedAd/Close");
        h().Step();
        EXPECT_EQ(h().Find("RewardedAd"), nullptr);
        EXPECT_TRUE(Logged(c.line));
        // Which network played it.
        EXPECT_EQ(Logged("Showing rewarded ad."), c.type == ADS_TYPE::MEDIATION);
        if (c.watch) {
            ASSERT_TRUE(h().StepUntil([] { return Shown() == "50"; }, 60));
            ASSERT_TRUE(h().StepUntil([this] { return MenuShown(); }, 120));
        } else {
            EXPECT_EQ(Shown(), "25");
            EXPECT_FALSE(MenuShown());
            TapUi("AccountPanel/Collect");
            h().Step();
            EXPECT_TRUE(MenuShown());
        }
        EXPECT_EQ(SceneScore()->specialPoints, before + c.credited);
        EXPECT_EQ(AccountGameOver::instance->hasWatchingAds, c.watch);
    }
}

// Offered only what is true: no ad, no offer; with double coins owned the
// panel counts up to the double by itself, and an ad would add nothing it shows.
TEST_F(SettlementRewardTest, TheOfferIsHiddenWithoutAnAdOrWithDoubleCoins) {
    struct Case {
        bool scripted;  // scripted networks that never load, else the simulations
        bool doubleCoins;
        int credited;
    };
    for (const Case& c : {Case{true, false, 25}, Case{false, true, 50}}) {
        SCOPED_TRACE(c.doubleCoins);
        if (c.scripted) {
            platform::AdNetworks::SetPrimary(std::make_shared<ScriptedPrimaryAds>());
            platform::AdNetworks::SetSecondary(std::make_shared<ScriptedSecondaryAds>());
        }
        Open();
        h().StepSeconds(2);
        if (c.doubleCoins) engine::PlayerPrefs::SetString("doubleCoinsState", "true");
        const int before = SceneScore()->specialPoints;
        EndGame(100);
        EXPECT_FALSE(OfferShown());
        if (!c.doubleCoins) {
            TapUi("AccountPanel/Collect");
            h().Step();
        }
        ASSERT_TRUE(h().StepUntil([this] { return MenuShown(); }, 200));
        EXPECT_EQ(SceneScore()->specialPoints, before + c.credited);
        platform::AdNetworks::SetPrimary(nullptr);
        platform::AdNetworks::SetSecondary(nullptr);
    }
}

// The last figure the panel shows is the credit, made once, whether the
// player collects at once (before the entry clip's end, which used to credit
// the game) or the panel counts up and closes by itself.
TEST_F(SettlementRewardTest, TheLastFigureShownIsTheCoinsCreditedOnceHoweverSoonItCloses) {
    struct Case {
        bool doubleCoins;
        bool collectAtOnce;
        int credited;  // of a score of 1003: a quarter is 250
    };
    for (const Case& c : {Case{false, true, 250}, Case{true, true, 500}, Case{true, false, 500}}) {
        SCOPED_TRACE(testing::Message() << c.doubleCoins << " " << c.collectAtOnce);
        Open();
        h().StepSeconds(2);
        engine::PlayerPrefs::SetString("doubleCoinsState", c.doubleCoins ? "true" : "false");
        const int before = SceneScore()->specialPoints;
        EndGame(1003, false);
        std::string last;
        if (c.collectAtOnce) {
            for (int i = 0; i < 3; ++i) {
                AccountGameOver::instance->CloseAccountGUI();
                h().Step();
            }
            last = Shown();
        } else {
            ASSERT_TRUE(h().StepUntil(
                [&last] {
                    if (AccountGameOver::instance->gameObject()->activeSelf()) last = Shown();
                    return !AccountGameOver::instance->gameObject()->activeSelf();
                },
                600));
        }
        ASSERT_TRUE(h().StepUntil([this] { return MenuShown(); }, 200));
        h().StepSeconds(1);
        EXPECT_EQ(last, std::to_string(c.credited));
        EXPECT_EQ(SceneScore()->specialPoints, before + c.credited);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SPECIALPOINTS", 0), before + c.credited);
    }
}

}  // namespace
}  // namespace pipfold::test
