#include "game/gameplay/MinimapGuide.h"

#include "game/farming/CropField.h"
#include "game/gameplay/LevelPlaces.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/physics/BoxCollider.h"

namespace furrow {
namespace {

/// Ground size of a cell: its box, which leaves a thin gap between neighbours on the map.
float CellSide(const GameObject& cell) {
    auto* box = cell.GetComponent<BoxCollider>();
    return box ? box->size.x * cell.transform().lossyScale().x : 3.0f;
}

constexpr float kWorkedShare = 0.45f;

}  // namespace

void MinimapGuide::OnEnable() {
    if (marks) marks->SetFiller([this](std::vector<MinimapMark>& out) { Fill(out); });
}

void MinimapGuide::OnDisable() {
    if (marks) marks->SetFiller(nullptr);
}

void MinimapGuide::Fill(std::vector<MinimapMark>& out) const {
    using Shape = MinimapMark::Shape;
    for (CropField* field : places::Fields()) {
        const float yaw = field->transform().eulerAngles().y;
        for (GameObject* cell : places::CellsOf(*field)) {
            // Worked cells shrink to a small square as well as darkening, so the work left
            // shows without telling amber from brown.
            const bool worked = places::IsWorked(*cell);
            out.push_back({Shape::Square, cell->transform().position(),
                           CellSide(*cell) * (worked ? kWorkedShare : 1.0f), yaw,
                           worked ? workedColor : unworkedColor, false});
        }
    }
    if (GameObject* gate = places::FieldGate()) {
        const float width =
            gate->GetComponent<BoxCollider>() ? gate->GetComponent<BoxCollider>()->size.x : 10.0f;
        out.push_back({Shape::Bar, gate->transform().position(), width,
                       gate->transform().eulerAngles().y, gateColor, true});
    }
    GameObject* place = places::StationToReach();
    if (!place) place = places::HarvestPointToReach();
    if (!place) place = places::PickupToReach();
    if (place) out.push_back({Shape::Dot, place->transform().position(), 0, 0, placeColor, true});
}

}  // namespace furrow
