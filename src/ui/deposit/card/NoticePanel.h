#pragma once

#include <string>

#include "base/engine/Ref.h"
#include "ui/deposit/card/BaseCell.h"

namespace engine {
class Text;
}

namespace pipfold {

// The mark beside an input field: "R" for a right entry, "W" with a message
// for a wrong one, or nothing at all.
class NoticePanel : public BaseCell {
  public:
    explicit NoticePanel(engine::Transform* t);

    void Clear();
    void SetR(const std::string& _desc);
    void SetW(const std::string& _desc);

    engine::Ref<engine::Text> text_desc;
    engine::Ref<engine::GameObject> gob_w;
    engine::Ref<engine::GameObject> gob_r;

  private:
    void Set(bool right, const std::string& desc);
};

}  // namespace pipfold
