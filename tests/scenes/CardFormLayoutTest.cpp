// The card form's texts as laid out in the game scene: each field's message
// sits between its box and the next field's title, all inside the form.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameFixture.h"
#include "base/engine/GameObject.h"
#include "base/engine/ui/Rect.h"
#include "base/engine/ui/RectTransform.h"

namespace pipfold::test {
namespace {

using engine::Rect;

class CardFormLayoutTest : public GameFixture {
  protected:
    Rect RectOf(const std::string& path) {
        engine::GameObject* go = h().Find("CreditCardUI/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<engine::RectTransform>()->CanvasRect() : Rect{};
    }
};

// `upper` lies wholly above `lower`, with at least `gap` pixels between.
::testing::AssertionResult Above(const Rect& upper, const Rect& lower, float gap = 4) {
    if (upper.yMin() >= lower.yMax() + gap) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bottom " << upper.yMin() << " vs top " << lower.yMax();
}

TEST_F(CardFormLayoutTest, EachMessageHasRoomBetweenItsFieldAndTheNextTitle) {
    Open(false);
    const std::string content = "No_Main/ScrollView/Content/";
    const char* fields[] = {"InputField_Number", "InputField_Date", "InputField_CVC",
                            "InputField_First",  "InputField_Last", "InputField_Email"};
    const Rect view = RectOf("No_Main/ScrollView");
    EXPECT_TRUE(Above(RectOf("No_Main/Title"), RectOf(content + fields[0] + "/Title")));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(fields[i]);
        const std::string field = content + fields[i];
        const Rect message = RectOf(field + "/Notice/Text");
        EXPECT_TRUE(Above(RectOf(field), message, 0));
        if (i < 5) {
            EXPECT_TRUE(Above(message, RectOf(content + fields[i + 1] + "/Title")));
        }
        // The scroll view shows all of it without scrolling.
        EXPECT_GE(message.yMin(), view.yMin()) << "below the view";
        EXPECT_LE(RectOf(field + "/Title").yMax(), view.yMax());
    }
    EXPECT_TRUE(Above(view, RectOf("No_Main/OnConfirm"), 0));
}

}  // namespace
}  // namespace pipfold::test
