/*
 * Counts the worked cells of a field, shows the count on a label as worked/total, and tells
 * whether a world position lies on the field.
 */
#include "game/farming/CropField.h"

#include <cmath>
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

// Tested in the field's own frame, so a rotated field works too; a width of 20 with a margin of 1
// reaches 11 from the centre.
bool CropField::Covers(const Vec3& world, float margin) const {
    const Vec3 local = transform().InverseTransformPoint(world);
    return std::fabs(local.x) <= 0.5f * width + margin &&
           std::fabs(local.z) <= 0.5f * length + margin;
}

CropField* CropField::Of(const GameObject& cell) {
    return cell.parent() ? cell.parent()->GetComponent<CropField>() : nullptr;
}

void CropField::Refresh() {
    if (label) label->SetText(std::to_string(worked_) + "/" + std::to_string(totalCells));
}

}  // namespace furrow
