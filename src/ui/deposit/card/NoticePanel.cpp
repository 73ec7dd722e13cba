#include "ui/deposit/card/NoticePanel.h"

#include "base/engine/GameObject.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/Text.h"

namespace pipfold {

namespace {
engine::GameObject* NoticeChild(engine::Transform* t, const char* path) {
    engine::Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject() : nullptr;
}
}  // namespace

NoticePanel::NoticePanel(engine::Transform* t) : BaseCell(t) {
    if (engine::GameObject* text = NoticeChild(t, "Text"))
        text_desc = text->GetComponent<engine::Text>();
    gob_w = NoticeChild(t, "W");
    gob_r = NoticeChild(t, "R");
}

void NoticePanel::Clear() {
    SetActiveSelf(false);
}

void NoticePanel::SetR(const std::string& _desc) {
    Set(true, _desc);
}

void NoticePanel::SetW(const std::string& _desc) {
    Set(false, _desc);
}

void NoticePanel::Set(bool right, const std::string& desc) {
    SetActiveSelf(true);
    if (gob_w && gob_w->activeSelf() == right) gob_w->SetActive(!right);
    if (gob_r && gob_r->activeSelf() != right) gob_r->SetActive(right);
    if (text_desc) text_desc->text = desc;
}

}  // namespace pipfold
