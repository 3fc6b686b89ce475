/*
 * Keeps the worked count from passing totalCells and rewrites the label after each change of the
 * count, so the two agree.
 */
#include "game/farming/CropField.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace furrow {

void CropField::MarkWorked() {
    if (worked_ < totalCells) ++worked_;
    Refresh();
}

void CropField::Reset() {
    worked_ = 0;
    Refresh();
}

// Checks the direct parent alone; a cell nested deeper finds no field.
CropField* CropField::Of(const GameObject& cell) {
    return cell.parent() ? cell.parent()->GetComponent<CropField>() : nullptr;
}

void CropField::Refresh() {
    if (label) label->SetText(std::to_string(worked_) + "/" + std::to_string(totalCells));
}

}  // namespace furrow
