/*
 * Holds the table that links a mesh name to the function that builds it and to the colours that
 * function takes. Machine shapes need no shape data and pass through a small adapter, while
 * scenery shapes go in directly. Find searches the same table that All returns, so a new mesh
 * needs just one entry.
 */
#include "scenes/models/CodedShapes.h"

#include "scenes/models/MachineShapes.h"
#include "scenes/models/SceneryShapes.h"

namespace furrow {

namespace {

/// What the machines' trim meshes are painted with.
const std::vector<std::string> kMachineColors = {"dark", "steel", "glass", "lamp"};

// The near and far barn share this list, so a model that draws either one must define all five
// colours.
const std::vector<std::string> kBarnColors = {"fenceWhite", "barnRoof", "stone", "barnLoft",
                                              "barnWindow"};
const std::vector<std::string> kTreeColors = {"trunk", "leaf", "leafLight", "leafDark",
                                              "leafBright"};

// Drops the ShapeSpec argument so that a two-argument builder fits Entry::Build. F is a template
// argument, so each use is a plain function with its own address, as the function pointer
// requires.
template <void (*F)(MeshBuilder&, const ColorTable&)>
void Machine(MeshBuilder& b, const ShapeSpec&, const ColorTable& colors) {
    F(b, colors);
}

}  // namespace

// The table is built once, on the first call, and is constant after that, so the entry pointers
// Find hands out stay valid.
const std::vector<CodedShapes::Entry>& CodedShapes::All() {
    static const std::vector<Entry> kTable = {
        {"TractorBody", {}, Machine<MachineShapes::TractorBody>},
        {"TractorTrim", kMachineColors, Machine<MachineShapes::TractorTrim>},
        {"TrailerBody", {}, Machine<MachineShapes::TrailerBody>},
        {"TrailerChassis", kMachineColors, Machine<MachineShapes::TrailerChassis>},
        {"HarvesterBody", {}, Machine<MachineShapes::HarvesterBody>},
        {"HarvesterTrim", kMachineColors, Machine<MachineShapes::HarvesterTrim>},
        {"HarvesterHeader", {}, Machine<MachineShapes::HarvesterHeader>},
        {"HarvesterReel", {"steel", "reel"}, Machine<MachineShapes::HarvesterReel>},
        {"Barn", kBarnColors, SceneryShapes::Barn},
        {"BarnFar", kBarnColors, SceneryShapes::BarnFar},
        {"Silo", {"stone", "siloMetal", "siloBand"}, SceneryShapes::Silo},
        {"SiloFar", {"siloMetal"}, SceneryShapes::SiloFar},
        {"Tree", kTreeColors, SceneryShapes::Tree},
        {"TreeFar", kTreeColors, SceneryShapes::TreeFar},
    };
    return kTable;
}

// The match is exact, including case.
const CodedShapes::Entry* CodedShapes::Find(const std::string& name) {
    for (const Entry& entry : All())
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace furrow
