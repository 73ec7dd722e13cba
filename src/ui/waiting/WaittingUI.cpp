#include "ui/waiting/WaittingUI.h"

#include "base/engine/Object.h"
#include "base/engine/Transform.h"
#include "base/engine/ui/Image.h"
#include "base/engine/ui/RectTransform.h"
#include "base/engine/ui/Text.h"
#include "base/util/ImageSpiner.h"

namespace pipfold::NetWork {
namespace {

// The indicator used when the scene gave no template: a dimmed card with a
// turning ring and a line of text under it.
engine::GameObject* BuildBareCell(engine::Transform* parent) {
    engine::GameObject* cell = engine::GameObject::Create("CellTemp", parent);
    cell->AddComponent<engine::RectTransform>()->Stretch();
    auto* dim = cell->AddComponent<engine::Image>();
    dim->color = engine::Color(0, 0, 0, 0.45f);
    engine::GameObject* content = engine::GameObject::Create("Content", cell->transform());
    content->AddComponent<engine::RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {520, 360});
    auto* card = content->AddComponent<engine::Image>();
    card->sprite = engine::Sprite{"panel", {1, 1}};
    card->type = engine::Image::Type::Sliced;
    card->color = engine::Color(0.16f, 0.17f, 0.24f, 0.95f);
    engine::GameObject* ring = engine::GameObject::Create("Spinner", content->transform());
    ring->AddComponent<engine::RectTransform>()->SetCentered({0.5f, 0.62f}, {0, 0}, {140, 140});
    auto* ringImage = ring->AddComponent<engine::Image>();
    ringImage->sprite = engine::Sprite{"ring", {1, 1}};
    ringImage->color = engine::Color(1.0f, 0.78f, 0.25f, 1);
    ring->AddComponent<ImageSpiner>();
    engine::GameObject* text = engine::GameObject::Create("Text", content->transform());
    text->AddComponent<engine::RectTransform>()->SetCentered({0.5f, 0.22f}, {0, 0}, {480, 80});
    auto* label = text->AddComponent<engine::Text>();
    label->fontSize = 36;
    label->color = engine::Color::white();
    return cell;
}

}  // namespace

void WaittingUI::_Awake() {
    // The clients find the indicator through this; they never include the interface.
    WaitIndicator::current = []() -> WaitIndicator* { return WaittingUI::Instance(); };
    if (engine::Transform* t = transform()->Find("CellTemp")) {
        cellTemp = t->gameObject();
        cellTemp->SetActive(false);
    }
}

std::shared_ptr<WaittingUI::Cell> WaittingUI::MakeCell(engine::GameObject* parent) {
    engine::GameObject* copy = nullptr;
    if (cellTemp) copy = engine::Object::Instantiate(cellTemp.get(), parent->transform());
    if (!copy) copy = BuildBareCell(parent->transform());
    copy->SetName("Waitting_" + parent->name());
    auto cell = std::make_shared<Cell>();
    cell->gameObject = copy;
    if (engine::Transform* text = copy->transform()->Find("Content/Text"))
        cell->text_desc = text->gameObject();
    copy->SetActive(true);
    return cell;
}

void WaittingUI::Show(const std::string& _show, engine::GameObject* _p, const std::string& _desc) {
    std::shared_ptr<Cell> cell;
    if (auto it = usedCells.find(_show); it != usedCells.end() && it->second->gameObject) {
        cell = it->second;
    } else {
        cell = MakeCell(_p ? _p : gameObject());
        usedCells[_show] = cell;
        cells.push_back(cell);
    }
    cell->status = 1;
    cell->gameObject->SetActive(true);
    cell->desc = _desc;
    if (cell->text_desc) {
        cell->text_desc->SetActive(!_desc.empty());
        auto* text = cell->text_desc->GetComponent<engine::Text>();
        if (text && !_desc.empty()) text->text = _desc;
    }
}

void WaittingUI::Show(engine::GameObject* _p, const std::string& _desc) {
    if (!_p) return;
    Show(_p->name(), _p, _desc);
}

void WaittingUI::Hide(const std::string& _show) {
    auto it = usedCells.find(_show);
    if (it == usedCells.end()) return;
    it->second->status = 0;
    if (it->second->gameObject) it->second->gameObject->SetActive(false);
}

bool WaittingUI::HasOpenedUI() const {
    for (const auto& cell : cells) {
        if (cell->gameObject && cell->gameObject->activeSelf()) return true;
    }
    return false;
}

}  // namespace pipfold::NetWork
