/*
 * Each fixed step decides whether the hitched tool is over a field and writes the matching speed
 * limit to the vehicle controller on the same object. The field list is gathered once and kept
 * until a step finds no working tool.
 */
#include "game/farming/WorkingSpeed.h"

#include "game/farming/AttachEquipment.h"
#include "game/farming/CropField.h"
#include "game/farming/MachineType.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

void WorkingSpeed::FixedUpdate() {
    auto* vc = gameObject().GetComponent<VehicleController>();
    if (!vc) return;
    GameObject* tool = WorkingTool();
    if (!tool) fieldsFound_ = false;  // the next tool may work other fields (free-mode farms)
    // The last step's answer picks the margin, so the cap does not flicker at an edge: 8 m out, a
    // working tool stays capped, but an idle one does not start the cap.
    working_ =
        tool && OnAField(tool->transform().position(), working_ ? kHeadlandMetres : kStartMetres);
    vc->speedLimitKmh = working_ ? kWorkingSpeedKmh : 0.0f;
}

GameObject* WorkingSpeed::WorkingTool() const {
    const auto* hitch = gameObject().GetComponent<AttachEquipment>();
    if (!hitch || !hitch->isAttached || !hitch->hitched) return nullptr;
    const auto* machine = hitch->hitched->GetComponent<MachineType>();
    const bool works = machine && machine->machineType != machineType::trolly &&
                       machine->machineType != machineType::harvester;
    return works ? hitch->hitched : nullptr;
}

bool WorkingSpeed::OnAField(const Vec3& tool, float margin) {
    // The fields of the running level are shown by the time a tool is hitched.
    if (!fieldsFound_) {
        // Set before the scan, so a level without active fields is not searched again on each
        // step.
        fieldsFound_ = true;
        fields_.clear();
        for (GameObject* o : world().AllObjects())
            if (auto* f = o->GetComponent<CropField>(); f && o->activeInHierarchy())
                fields_.push_back(f);
    }
    // Checked again here because a field can be hidden after the list was made.
    for (const CropField* f : fields_)
        if (f->gameObject().activeInHierarchy() && f->Covers(tool, margin)) return true;
    return false;
}

}  // namespace furrow
