/*
 * Reads a model's layout from JSON and builds it as a tree of objects. Build asks LayoutOf for the
 * parts, which loads the file on the first request and keeps the result, then makes them in order
 * under the root or under a part made before. Load checks the fields through ReadPart, so Build
 * can look up parents and meshes without checking again. SharedShape keeps wheel and cylinder
 * meshes for the life of the program, across worlds.
 */
#include "scenes/models/ModelLayout.h"

#include <map>

#include "platform/content/JsonFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Meshes.h"
#include "scenes/models/MachineMeshes.h"
#include "scenes/models/ModelData.h"
#include "scenes/models/ModelParts.h"

namespace furrow {

namespace {

ModelPart ReadPart(const JsonField& record, const std::vector<ModelPart>& earlier) {
    ModelPart part;
    part.name = record.Text("name");
    part.parent = record.Text("parent", "");
    // A parent must already be in the list, which rules out cycles and lets Build make the tree in
    // one pass.
    if (!part.parent.empty()) {
        bool known = false;
        for (const ModelPart& other : earlier) known = known || other.name == part.parent;
        if (!known) record.Fail("parent", "no earlier part is named \"" + part.parent + "\"");
    }
    part.position = ModelData::ReadVec3(record, "position", {}, 100);
    if (record.Has("rotation")) {
        const JsonField rotation = record["rotation"];
        part.rotation = Quat::AngleAxis(float(rotation.Number("angle", -360, 360)),
                                        ModelData::ReadVec3(rotation, "axis", Vec3::Up(), 1));
    }
    part.paint = record.Choice("material", {"paint", "scenery"}, "scenery") == "paint";
    // Counts the shape kinds given: none leaves an empty pivot, one is the normal case and more
    // are refused below, since SharedShape would use just the first it finds.
    int shapes = 0;
    if (record.Has("mesh")) {
        part.mesh = record.Text("mesh");
        if (!MachineMeshes::Named(part.mesh))
            record.Fail("mesh", "no mesh is named \"" + part.mesh + "\"");
        ++shapes;
    }
    if (record.Has("wheel")) {
        const JsonField wheel = record["wheel"];
        part.wheel =
            ModelPart::Wheel{float(wheel.Number("radius", 0.01, 20)),
                             float(wheel.Number("width", 0.01, 20)), wheel.Int("segments", 3, 64)};
        ++shapes;
    }
    if (record.Has("cylinder")) {
        const JsonField cylinder = record["cylinder"];
        part.cylinder = ModelPart::Cylinder{
            float(cylinder.Number("radius", 0.01, 20)), float(cylinder.Number("height", 0.01, 20)),
            cylinder.Int("segments", 3, 64),
            ModelData::ReadColor(cylinder, "color", "alpha", Color::White())};
        ++shapes;
    }
    if (shapes > 1) record.Fail("give one of mesh, wheel and cylinder, not several");
    return part;
}

/// Equal wheels and cylinders of every model share one mesh, so they draw as one batch.
std::shared_ptr<Mesh> SharedShape(const ModelPart& part) {
    static std::map<std::string, std::shared_ptr<Mesh>> shapes;
    if (!part.mesh.empty()) return MachineMeshes::Named(part.mesh);
    // The key spells out what the mesh is made from: a wheel of radius 0.4, width 0.2 and 16
    // segments gives "wheel 0.400000 0.200000 16". The colour belongs in a cylinder's key because
    // it is built into the mesh.
    std::string key;
    if (part.wheel)
        key = "wheel " + std::to_string(part.wheel->radius) + " " +
              std::to_string(part.wheel->width) + " " + std::to_string(part.wheel->segments);
    else if (part.cylinder)
        key = "cylinder " + std::to_string(part.cylinder->radius) + " " +
              std::to_string(part.cylinder->height) + " " +
              std::to_string(part.cylinder->segments) + " " +
              std::to_string(part.cylinder->color.ToRgba8());
    else
        return nullptr;
    auto& mesh = shapes[key];
    if (!mesh && part.wheel)
        mesh = Meshes::Wheel(part.wheel->radius, part.wheel->width, part.wheel->segments);
    if (!mesh && part.cylinder)
        mesh = Meshes::Cylinder(part.cylinder->radius, part.cylinder->height,
                                part.cylinder->segments, part.cylinder->color);
    return mesh;
}

// A failed load is stored too, as a layout with no parts, so the error is logged once per model
// and later builds get the bare root. The returned reference stays valid as more models are added,
// since std::map does not move its entries.
const ModelLayout& LayoutOf(const std::string& model) {
    static std::map<std::string, ModelLayout> layouts;
    auto it = layouts.find(model);
    if (it != layouts.end()) return it->second;
    ModelLayout layout;
    std::string error;
    if (!ModelLayout::Load(ModelData::File(model + ".json"), layout, error))
        Log::Error("models: " + error);
    return layouts.emplace(model, std::move(layout)).first->second;
}

}  // namespace

bool ModelLayout::Load(const std::filesystem::path& file, ModelLayout& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        const JsonField list = doc.List("parts", 1, kMaxParts, "part");
        // Parts gather in a local layout and reach `out` only once all are read, so a failure
        // leaves `out` as it was.
        ModelLayout layout;
        for (size_t i = 0; i < list.size(); ++i)
            layout.parts.push_back(ReadPart(list.Item(i), layout.parts));
        out = std::move(layout);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

GameObject* ModelLayout::Build(World& world, const std::string& model, const std::string& name,
                               const std::shared_ptr<Material>& paint, GameObject* parent) {
    GameObject* root = world.CreateObject(name, parent);
    std::map<std::string, GameObject*> built;
    for (const ModelPart& part : LayoutOf(model).parts) {
        GameObject* under = part.parent.empty() ? root : built[part.parent];
        auto mesh = SharedShape(part);
        // Wheels pass on just their name, mesh and position; the material and rotation read for
        // the part are not used on this path.
        if (part.wheel) {
            built[part.name] = ModelParts::Wheel(world, under, part.name, mesh, part.position);
            continue;
        }
        auto material = !mesh ? nullptr : part.paint ? paint : ModelParts::Scenery(world);
        built[part.name] =
            ModelParts::Part(world, under, part.name, mesh, material, part.position, part.rotation);
    }
    return root;
}

}  // namespace furrow
