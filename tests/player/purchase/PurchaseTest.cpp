#include "player/purchase/Purchase.h"

#include <gtest/gtest.h>

#include "engine/Host.h"
#include "player/Player.h"
#include "support/TestCloud.h"
#include "support/TestGlobals.h"

class PurchaseTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        host.SetWorkers(std::make_shared<engine::ManualExecutor>());
        host.CreateScene("menuNew");
        cloud = std::make_unique<TestCloud>("u1");
        cloud->db->onWrite = [this](const std::string& path, const std::string& json) {
            if (path == "users/u1") saved.push_back(json);
        };
    }

    engine::Host host;
    std::unique_ptr<TestCloud> cloud;
    std::vector<std::string> saved; // whole records written to the cloud
};

// What was bought is recorded before the coins are taken, and both reach the store in one
// whole-record write, whatever the price: a save cut off between them cannot leave one without the other.
TEST_F(PurchaseTest, WhatWasBoughtAndThePriceGoInOneSave) {
    struct Case {
        int price, coinsAfter;
    };
    for (const Case c : {Case{15, 5}, Case{20, 0}, Case{0, 20}, Case{-10, 20}}) {
        SCOPED_TRACE(c.price);
        Player& player = Player::Instance();
        player.SetCoinsSilent(20);
        saved.clear();
        int coinsWhenRecorded = -1;
        Purchase::Make(c.price, [&] {
            coinsWhenRecorded = player.Coins();
            player.DailyStreak(c.price + 100); // stored only, so the purchase's save carries it
        });
        EXPECT_EQ(coinsWhenRecorded, 20);
        EXPECT_EQ(player.Coins(), c.coinsAfter);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_NE(saved[0].find("\"coins\":" + std::to_string(c.coinsAfter)), std::string::npos) << saved[0];
        EXPECT_NE(saved[0].find("\"DailyStreak\":" + std::to_string(c.price + 100)), std::string::npos) << saved[0];
    }
}

TEST_F(PurchaseTest, APriceOfZeroOrLessIsAlwaysAffordable) {
    struct Case {
        int coins, price;
        bool affordable;
    };
    for (const Case c :
         {Case{20, 20, true}, Case{20, 21, false}, Case{-5, 0, true}, Case{-5, -10, true}, Case{-5, 1, false}}) {
        Player::Instance().SetCoinsSilent(c.coins);
        EXPECT_EQ(Purchase::Affordable(c.price), c.affordable) << c.coins << " coins, price " << c.price;
    }
}
