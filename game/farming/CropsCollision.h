#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/farming/MachineKind.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace furrow {

class Animator;
class Collider;
class GameObject;
class Material;
class Mesh;

/// The working part of a machine: when its trigger meets a crop cell (layer 10) it works the
/// cell as the machine's kind does (cut, plough, sow, water, spray, harvest, pick up), counts
/// it, moves the level's progress bar and, at the last cell, stops the tractor and completes
/// the level. Sowing, watering and spraying machines work only once filled at their station; the
/// harvester stops at 50 % and 95 % to be unloaded; the grass picker makes bales.
class CropsCollision : public Component {
  public:
    GameObject* particleFx = nullptr;
    /// Read from the nearest MachineType when created and at every cell contact.
    furrow::machineType machineType = furrow::machineType::grassCutter;
    /// Template copied by the grass liner (swaths), haymaker (hay rows) and picker (bales).
    GameObject* instanstiateObj = nullptr;
    /// Where each copy of that template is put.
    GameObject* objInstatiatePos = nullptr;
    /// Cells cut by a grass liner since its last swath.
    int32_t tempCount = 0;
    /// The cell collider met last.
    Collider* tempCollision = nullptr;
    GameObject* containerforGrass = nullptr;
    GameObject* grassHolder = nullptr;
    /// Bales in order of making: index i holds bale i + 1.
    std::vector<GameObject*> grassPickerObjects;
    std::shared_ptr<Material> farmedMat;
    std::shared_ptr<Material> ruchAxisFarmedMat;
    /// Sowing and spraying indicator; may be absent.
    GameObject* seedSprite = nullptr;
    std::shared_ptr<Material> wateredLand;
    std::shared_ptr<Material> pesticideSeeds;
    std::shared_ptr<Mesh> pesticideSeedFarmed;
    /// Ground of a sprayed cell.
    std::shared_ptr<Material> sparyedLand;
    std::shared_ptr<Material> harvestedMat;
    /// The harvester's animator.
    Animator* harvestorAnim = nullptr;
    /// The harvester's unloading point; hidden until the harvester is half full.
    GameObject* loadingPoint = nullptr;
    /// The harvester waits to be unloaded and ignores cells.
    bool isHalfFilledHarvester = false;
    bool isFilledWithSeeds = false;
    /// The tanks are filled at their stations (isFillded: is filled).
    bool isFilldedWithWater = false;
    bool isFilldedWithPesticidesSeeds = false;
    bool isFilldedWithSprayingChemicals = false;
    /// Bales the grass picker has finished.
    int32_t hayCounter = 0;
    /// A bale run is under way: the picker takes one pile at a time, and a pile it meets
    /// meanwhile stays standing, uncounted, for a later run.
    bool isMakingBale = false;

    /// A liner drops a swath every this many cells.
    static constexpr int kCellsPerSwath = 10;
    /// Seconds from the last cell to the result screen.
    static constexpr float kCompleteDelay = 3.0f;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    /// Shows the result screen.
    void LevelComplete();
    /// Turns the pile met last into a bale and stacks it on the picker.
    Routine GrassPickerWorking();

  private:
    /// The kind step; false when the machine is not filled and the cell stays as it was.
    void WorkCell(GameObject& cell);
    void Count(GameObject& cell);
    void Progress();
    void WorkingTail();
    void CompletionCheck();
    void UnloadingCall();
    GameObject* Copy(const char* listName);
    Animator* MachineAnimator() const;
    int32_t swathCount_ = 0;
    /// The pile the running bale run takes.
    ObjectRef balePile_;
};

}  // namespace furrow
