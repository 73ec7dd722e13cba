/*
 * Keeps waiting indicators under string keys and switches them on and off. Show reuses the cell
 * stored for its key, or has MakeCell clone the template child and files the new cell in both
 * usedCells and cells. Hide deactivates a cell but leaves it stored, so the next Show with that
 * key finds it again. Descriptions go through one writer function shared by the whole process, set
 * with SetTextWriter.
 */
#include "net/server/WaittingUI.h"

#include "engine/Object.h"
#include "engine/Transform.h"

namespace pipfold::NetWork {
namespace {

WaittingUI::TextWriter& Writer() {
    static WaittingUI::TextWriter writer;
    return writer;
}

}  // namespace

void WaittingUI::SetTextWriter(TextWriter writer) {
    Writer() = std::move(writer);
}

void WaittingUI::_Awake() {
    // The template is hidden so that just its copies are seen. If the child is absent, MakeCell
    // builds a bare cell instead.
    if (engine::Transform* t = transform()->Find("CellTemp")) {
        cellTemp = t->gameObject();
        cellTemp->SetActive(false);
    }
}

std::shared_ptr<WaittingUI::Cell> WaittingUI::MakeCell(engine::GameObject* parent) {
    engine::GameObject* copy = nullptr;
    if (cellTemp) copy = engine::Object::Instantiate(cellTemp.get(), parent->transform());
    if (!copy) {
        // No template (or one no factory built): a bare indicator with the same shape.
        copy = engine::GameObject::Create("CellTemp", parent->transform());
        engine::GameObject* content = engine::GameObject::Create("Content", copy->transform());
        engine::GameObject::Create("Text", content->transform());
    }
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
    // A stored cell whose object is gone is replaced in the map, and its old entry stays in cells.
    // A reused cell keeps its first parent, whatever _p says.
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
        // With no writer set, the text object is switched on but its content stays as it was.
        if (!_desc.empty() && Writer()) Writer()(cell->text_desc.get(), _desc);
    }
}

void WaittingUI::Show(engine::GameObject* _p, const std::string& _desc) {
    if (!_p) return;
    // The parent's name is the key, so Hide needs that same name, and parents with equal names
    // share one cell.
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
