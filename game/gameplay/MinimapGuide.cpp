#include "game/gameplay/MinimapGuide.h"

#include "game/farming/CropField.h"
#include "game/gameplay/LevelPlaces.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapMarks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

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

const std::vector<MinimapGuide::Mover>& MinimapGuide::Movers() {
    if (moversStamp_ == GameObject::TreeStamp() && moversStamp_ != 0) return movers_;
    moversStamp_ = GameObject::TreeStamp();
    movers_.clear();
    for (GameObject* root : world().Roots())
        for (RigidBody* body : root->GetComponentsInChildren<RigidBody>(true)) {
            GameObject& o = body->gameObject();
            auto* box = o.GetComponent<BoxCollider>();
            // Painted as the biggest part of it that is seen from above.
            Color color = Color::Hex(0x9A9A9A);
            float biggest = 0;
            for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true)) {
                if (!r->mesh() || !r->sharedMaterial() || r->gameObject().layer() != 0) continue;
                const Vec3 s = r->mesh()->bounds().size() * r->transform().lossyScale().x;
                if (s.x * s.z > biggest) {
                    biggest = s.x * s.z;
                    color = r->sharedMaterial()->color();
                }
            }
            movers_.push_back({&o, box ? box->size : Vec3{2, 2, 4}, color});
        }
    return movers_;
}

void MinimapGuide::Fill(std::vector<MinimapMark>& out) {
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
    // What moves drives over the cells: drawn after them, as seen from above.
    for (const Mover& m : Movers()) {
        if (!m.object->activeInHierarchy()) continue;
        const Transform& t = m.object->transform();
        const Vec3 scale = t.lossyScale();
        MinimapMark mark{Shape::Footprint,  t.position(), m.size.x * scale.x,
                         t.eulerAngles().y, m.color,      false};
        mark.length = m.size.z * scale.z;
        out.push_back(mark);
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
