#include "game/gameplay/MinimapGuide.h"

#include <unordered_map>
#include <utility>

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

/// The colour that covers most of a vehicle seen from above: the area of its solid upward faces
/// by colour (vertex colour times material), glass and shadow blobs left out; or of the marker it
/// carries for the map.
Color TopColor(const GameObject& vehicle) {
    // A tractor carries a marker of its own for the map, high over its cab: its colour it is.
    const GameObject* marker = vehicle.FindChild("minimapMarker");
    const GameObject& seen = marker && marker->GetComponent<MeshRenderer>() ? *marker : vehicle;
    std::unordered_map<uint32_t, std::pair<float, Color>> byColor;
    for (MeshRenderer* r : seen.GetComponentsInChildren<MeshRenderer>(true)) {
        const Material* m = r->sharedMaterial().get();
        if (!r->mesh() || !m || !r->castShadows || m->blend() == Material::Blend::Transparent)
            continue;
        const Quat turn = r->transform().rotation();
        const Vec3 scale = r->transform().lossyScale();
        const std::vector<Vertex>& v = r->mesh()->vertices();
        const std::vector<uint32_t>& idx = r->mesh()->indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            auto at = [&](uint32_t k) {
                const Vec3& p = v[k].position;
                return turn * Vec3(p.x * scale.x, p.y * scale.y, p.z * scale.z);
            };
            const Vec3 a = at(idx[i]), face = Cross(at(idx[i + 1]) - a, at(idx[i + 2]) - a);
            if (face.y <= 0) continue;  // half its area seen from above: the y of the cross
            const Color c = v[idx[i]].color * m->color();
            auto& slot = byColor[c.ToRgba8()];
            slot.first += face.y * 0.5f;
            slot.second = c;
        }
    }
    Color best = Color::Hex(0x9A9A9A);
    float most = 0;
    for (const auto& [key, slot] : byColor)
        if (slot.first > most) {
            most = slot.first;
            best = slot.second;
        }
    best.a = 1;
    return best;
}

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
    // A vehicle kept from the last list keeps its colour: only new ones are looked over.
    std::unordered_map<const GameObject*, Color> known;
    for (const Mover& m : movers_) known.emplace(m.object, m.color);
    movers_.clear();
    for (GameObject* root : world().Roots())
        for (RigidBody* body : root->GetComponentsInChildren<RigidBody>(true)) {
            GameObject& o = body->gameObject();
            auto* box = o.GetComponent<BoxCollider>();
            auto kept = known.find(&o);
            movers_.push_back({&o, box ? box->size : Vec3{2, 2, 4},
                               kept != known.end() ? kept->second : TopColor(o)});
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
