#include "scenes/models/CodedShapes.h"

#include "scenes/models/MachineShapes.h"

namespace furrow {

namespace {

/// What the machines' trim meshes are painted with.
const std::vector<std::string> kMachineColors = {"dark", "steel", "glass", "lamp"};

template <void (*F)(MeshBuilder&, const ColorTable&)>
void Machine(MeshBuilder& b, const ShapeSpec&, const ColorTable& colors) {
    F(b, colors);
}

}  // namespace

const CodedShapes::Entry* CodedShapes::Find(const std::string& name) {
    static const std::vector<Entry> kTable = {
        {"TractorBody", {}, Machine<MachineShapes::TractorBody>},
        {"TractorTrim", kMachineColors, Machine<MachineShapes::TractorTrim>},
        {"TrailerBody", {}, Machine<MachineShapes::TrailerBody>},
        {"TrailerChassis", kMachineColors, Machine<MachineShapes::TrailerChassis>},
        {"HarvesterBody", {}, Machine<MachineShapes::HarvesterBody>},
        {"HarvesterTrim", kMachineColors, Machine<MachineShapes::HarvesterTrim>},
        {"HarvesterHeader", {}, Machine<MachineShapes::HarvesterHeader>},
        {"HarvesterReel", {"steel", "reel"}, Machine<MachineShapes::HarvesterReel>},
    };
    for (const Entry& entry : kTable)
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace furrow
