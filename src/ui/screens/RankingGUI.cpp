/*
 * Records each finished game through a GameOver subscription and fills the ranking rows from the
 * stored table whenever the panel is shown. The two sides meet only in BestGames, so recording
 * does not touch the rows.
 */
#include "ui/screens/RankingGUI.h"

#include <string>

#include "base/engine/GameObject.h"
#include "base/engine/ui/Text.h"
#include "board/progress/BestGames.h"
#include "core/BoardEvents.h"
#include "core/text/LanguageHelper.h"
#include "ui/screens/SoundsManager.h"

namespace pipfold {

void RankingGUI::Show() {
    // Filled before the object is switched on, so the panel does not appear with old rows.
    Refresh();
    gameObject()->SetActive(true);
}

void RankingGUI::Close() {
    SoundsManager::Play(&SoundsManager::UIButton);
    gameObject()->SetActive(false);
}

void RankingGUI::Refresh() {
    const auto games = BestGames::Load();
    for (std::size_t i = 0; i < scoreTexts.size(); ++i) {
        // Rows past the last kept game are blanked: with five rows and two games, the first two
        // show places 1 and 2 and the other three become empty. Games beyond the last row are not
        // shown.
        const bool kept = i < games.size();
        if (scoreTexts[i]) {
            scoreTexts[i]->text = kept ? LanguageHelper::Place(static_cast<long long>(i) + 1) +
                                             "  " + LanguageHelper::Number(games[i].score)
                                       : "";
        }
        if (i < dateTexts.size() && dateTexts[i]) {
            dateTexts[i]->text = kept ? LanguageHelper::Date(games[i].date) : "";
        }
    }
    if (emptyText) emptyText->SetActive(games.empty());
}

void RankingGUI::Awake() {
    SceneInstance::Awake();
    events_ = BoardEvents::GameOver.Subscribe(
        [](int score, int) { BestGames::Record(score, BestGames::Today()); });
}

void RankingGUI::OnDestroy() {
    events_.Close();
    SceneInstance::OnDestroy();
}

}  // namespace pipfold
