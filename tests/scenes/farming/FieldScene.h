#pragma once
// A story level with one field worked by one machine, for the field-work tests.
#include <memory>
#include <string>

#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlayLevels.h"
#include "tests/scenes/farming/FarmFixture.h"

namespace furrow::test {

/// A story level with one field of `cells` cells worked by `job`, and a machine of that kind.
struct FieldScene : FarmFixture {
    GameObject* field = nullptr;
    BuiltMachine machine;
    CropsCollision* cc = nullptr;

    FieldScene(machineType job, int cells) {
        Level(8);
        FieldData f;
        f.cellsX = cells;
        f.cellsZ = 1;
        f.center = {0, 0, 40};
        // Watering makes the sprouts (look 1) come up, so its field starts on the bare look 2.
        field = BuildField(world, &level->gameObject(), 0, f, job, "crops", level->crops,
                           job == machineType::waterTanker ? 2 : 1);
        machine = Machine(job);
        cc = machine.work->GetComponent<CropsCollision>();
        Run(0.1f);
    }
    GameObject* Cell(int i) const { return level->crops[size_t(i)]; }
    Collider& CellBox(int i) const { return *Cell(i)->GetComponent<BoxCollider>(); }
    void Touch(int i) { cc->OnTriggerEnter(CellBox(i)); }
    const std::shared_ptr<Material>& Ground(int i) const {
        return Cell(i)->child(0)->GetComponent<MeshRenderer>()->sharedMaterial();
    }
    std::string ProgressLabel() const {
        return gc->progressSlider->gameObject().child(3)->GetComponent<Text>()->text();
    }
};

}  // namespace furrow::test
