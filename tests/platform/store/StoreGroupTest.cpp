// The writes of one player action go to disk together: a crash between them leaves all or none.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "tests/platform/store/DieDuring.h"
#include "tests/platform/store/FaultyDiskVfs.h"
#include "tests/platform/store/StoreFixture.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

// Checks that a Store::Group makes several writes one commit. BuyTractor is the shared sample
// action: one test runs it in a process that is killed at varying points, another runs it against
// a full disk, and the test between them nests two groups by hand. Results are judged after
// reopening the folder, so the store that wrote must be gone first.
class StoreGroupTest : public test::StoreFixture {};

// Of these keys only Cash exists before the purchase, so finding one of the others shows that part
// of the group reached the disk.
constexpr const char* kKeys[] = {"Cash", "VehiclePurchased2", "TempVS", "Farm", "Weather"};

/// The five values of one action: the Cash paid and what it bought.
void BuyTractor(Store& s) {
    // The group lasts until the function returns, so its end comes after all five writes.
    Store::Group purchase(&s);
    s.SetInt("Cash", 1000);
    s.SetInt("VehiclePurchased2", 1);
    s.SetInt("TempVS", 2);
    s.SetString("Farm", std::string(3000, 'n'));  // a value of its own page or so
    s.SetString("Weather", "rain");
}

TEST_F(StoreGroupTest, AKillAnywhereInAGroupLeavesAllOfItsValuesOrNone) {
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        s->SetInt("Cash", 5000);
        for (int i = 0; i < 200; ++i) s->SetString("old" + std::to_string(i), "x");
    }
    // Copied once the store above is closed. Each round starts from this same state, so a kill in
    // one round can't affect the next.
    const fs::path before = root_ / "before";
    fs::copy(dir_, before, fs::copy_options::recursive);
    int died = 0, kept = 0;
    for (test::DieAt at : {test::DieAt::LogWrite, test::DieAt::LogSync}) {
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE((at == test::DieAt::LogWrite ? "write " : "sync ") + std::to_string(n));
            fs::remove_all(dir_);
            fs::copy(before, dir_, fs::copy_options::recursive);
            died += test::DiedDuring(dir_, BuyTractor, at, n);
            auto s = OpenOk();
            ASSERT_TRUE(s);
            EXPECT_TRUE(PlayerNotice::Current().empty()) << "a kill is not damage";
            // Cash tells the two outcomes apart: 5000 is from the setup, 1000 only from the group.
            // The other four keys must then agree with it.
            if (s->GetInt("Cash") == 1000) {
                ++kept;
                EXPECT_EQ(s->GetInt("VehiclePurchased2"), 1);
                EXPECT_EQ(s->GetInt("TempVS"), 2);
                EXPECT_EQ(s->GetString("Farm").size(), 3000u);
                EXPECT_EQ(s->GetString("Weather"), "rain");
            } else {
                EXPECT_EQ(s->GetInt("Cash"), 5000);
                for (const char* key : kKeys) {
                    if (std::string(key) == "Cash") continue;
                    EXPECT_FALSE(s->HasKey(key)) << key;
                }
            }
            EXPECT_EQ(s->GetString("old199"), "x");
        }
    }
    // Without these two counts the loop could pass with no kill landing, or with the purchase
    // never surviving.
    EXPECT_GT(died, 0) << "some kills land inside the group";
    EXPECT_GT(kept, 0) << "and some after its commit";
}

TEST_F(StoreGroupTest, GroupedValuesAreSeenAtOnceAndCommittedAtTheOutermostEnd) {
    auto s = OpenOk();
    ASSERT_TRUE(s);
    {
        Store::Group outer(s.get());
        s->SetInt("Cash", 7);
        {
            Store::Group inner(s.get());
            s->SetInt("Level", 3);
        }
        EXPECT_EQ(s->GetInt("Cash"), 7) << "the run sees the value at once";
        // The two are Cash and Level; Level still waits although its own group has ended.
        EXPECT_EQ(s->unsavedCount(), 2u) << "the inner end commits nothing";
        EXPECT_FALSE(s->Save()) << "a save inside a group waits for the group";
        EXPECT_FALSE(s->KeepLastGood());
    }
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(s->unsavedCount(), 0u);
    // The open store holds the folder's lock, so it must go before the folder can be opened again.
    s.reset();
    auto again = OpenOk();
    EXPECT_EQ(again->GetInt("Cash"), 7);
    EXPECT_EQ(again->GetInt("Level"), 3);
    Store::Group none(nullptr);  // no saved game: nothing to group
}

// A full disk refuses the whole group; the values wait together and go in together.
TEST_F(StoreGroupTest, AGroupTheDiskRefusesStaysWholeUntilItIsWritten) {
    // Declared before the stores so that it is destroyed after them.
    test::FaultyDiskVfs vfs;
    auto s = OpenOk();
    ASSERT_TRUE(s);
    s->SetInt("Cash", 5000);
    ASSERT_TRUE(s->Save());
    vfs.SetFull(true);
    BuyTractor(*s);
    EXPECT_FALSE(s->Save());
    // One for each key BuyTractor sets. The earlier Cash of 5000 is already on disk, yet reads
    // give the waiting 1000.
    EXPECT_EQ(s->unsavedCount(), 5u);
    EXPECT_EQ(s->writeFault(), Store::WriteFault::DiskFull);
    EXPECT_EQ(s->GetInt("Cash"), 1000);
    vfs.SetFull(false);
    EXPECT_TRUE(s->Save());
    s.reset();
    auto again = OpenOk();
    EXPECT_EQ(again->GetInt("Cash"), 1000);
    EXPECT_EQ(again->GetString("Weather"), "rain");
}

}  // namespace
}  // namespace furrow
