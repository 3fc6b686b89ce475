#pragma once
#include <memory>

#include "game/farming/MachineKind.h"
#include "platform/core/Component.h"

namespace furrow {

class GameObject;
class Material;

/// The working part of a free-mode tool: every cell of its own farm it works pays 2 to 5 coins
/// at once; a farm worked completely grows back 10 s later. Farm 1 (grass) cells are cut away,
/// farm 2 (soil) cells are ploughed. Cells of the other farm are left alone and pay nothing.
class FreeModeCropsCollision : public Component {
  public:
    /// Read from the nearest MachineType when created and at every cell contact.
    furrow::machineType machineType = furrow::machineType::grassCutterFreeMode;
    std::shared_ptr<Material> unFarmedLandMat;
    std::shared_ptr<Material> farmedLandMat;
    /// False: this tool works farm 1; true: farm 2.
    bool is2ndCrop = false;

    /// Seconds from a farm's last cell to its growing back.
    static constexpr float kRegrowDelay = 10.0f;
    /// Coins paid per worked cell, both inclusive.
    static constexpr int kMinCoins = 2, kMaxCoins = 5;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void TurnOnFarm1Crops();
    void TurnOnFarm2Crops();

  private:
    void PayFor(GameObject& cell);
};

}  // namespace furrow
