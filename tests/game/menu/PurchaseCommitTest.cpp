// A purchase is one commit: a game killed between paying and owning keeps both or neither.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/SaveKeys.h"
#include "game/menu/SkinSelection.h"
#include "game/menu/VehicleStats.h"
#include "platform/store/Store.h"
#include "tests/platform/store/DieDuring.h"
#include "tests/platform/store/StoreFixture.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

class PurchaseCommitTest : public test::StoreFixture {};

struct Purchase {
    // Used for the trace text and also to pick the price further down, so renaming a purchase
    // means changing both places.
    const char* name;
    std::function<void(Store&)> buy;
    std::string ownedKey;
};

TEST_F(PurchaseCommitTest, AKillDuringAPurchaseLeavesItPaidAndOwnedOrNeither) {
    const Purchase purchases[] = {
        {"tractor",
         [](Store&) {
             VehicleStats tractor;
             tractor.price = 1500;
             tractor.index = 2;
             tractor.OnClickPurchaseBtn();
         },
         keys::VehiclePurchased(2)},
        {"skin",
         [](Store&) {
             SkinSelection skin;
             skin.price = 400;
             skin.index = 3;
             skin.tractorname = keys::TractorName(1);
             skin.OnClickPurchaseBtn();
         },
         keys::SkinUnlocked(keys::TractorName(1), 3)},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.name);
        // Must match the prices set in the lambdas above, since the check on the cash below
        // subtracts it.
        const int32_t price = std::string(p.name) == "tractor" ? 1500 : 400;
        int died = 0;
        for (int n = 1; n <= 4; ++n) {
            fs::remove_all(dir_);
            // Each kill point starts from an empty folder with 5000 in cash, so nothing bought in
            // an earlier round can pass for this round's purchase.
            OpenOk()->SetInt(keys::kCash, 5000);
            died += test::DiedDuring(dir_, p.buy, test::DieAt::LogSync, n);
            auto s = OpenOk();
            ASSERT_TRUE(s);
            const bool owned = s->GetInt(p.ownedKey) == 1;
            // For the tractor the two allowed ends are owned with 3500 left or not owned with the
            // full 5000. Any other balance means one half was kept alone.
            EXPECT_EQ(s->GetInt(keys::kCash), owned ? 5000 - price : 5000) << "kill " << n;
        }
        // Without this the test could pass with no kill at all, because a purchase that simply
        // completes also satisfies the check above.
        EXPECT_GT(died, 0) << "some kills land inside the purchase";
    }
}

}  // namespace
}  // namespace furrow
