/*
 * Checks the lookup between layer names and numbers, the building of bit masks from names, and the
 * table of layer pairs that ignore each other. A single world carries the names and the count of
 * warnings from one expectation to the next, so the order of the checks matters. A second world
 * then starts without those names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_system.h"

namespace {

using engine::LayerMask;
using engine::PhysicsSettings;

TEST(PhysicsLayersTest, NamedLayersAndMasksComeFromTheRunningWorld) {
    engine::Debug::SetEcho(false);
    std::vector<std::string> warnings;
    // The lambda writes into a local vector, so it has to be removed before the test returns.
    auto listener = engine::Debug::OnMessage().AddListener(
        [&](engine::LogLevel level, const std::string& message) {
            if (level != engine::LogLevel::Info) {
                warnings.push_back(message);
            }
        });
    {
        engine::World world;
        EXPECT_EQ(world.GetSystem<engine::PhysicsSystem>(), nullptr);
        EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
        EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
        EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
        EXPECT_EQ(LayerMask::NameToLayer("View"), -1);
        EXPECT_EQ(LayerMask::NameToLayer(""), -1);
        ASSERT_NE(world.GetSystem<engine::PhysicsSystem>(), nullptr);  // installed on first use

        PhysicsSettings& settings = PhysicsSettings::Current();
        settings.SetLayerName(8, "View");
        settings.SetLayerName(31, "Planet");
        EXPECT_EQ(LayerMask::NameToLayer("View"), 8);
        EXPECT_EQ(LayerMask::LayerToName(31), "Planet");
        EXPECT_EQ(LayerMask::LayerToName(40), "");
        EXPECT_EQ(LayerMask::GetMask("Default", "View", "Planet"), 1u | 1u << 8 | 1u << 31);
        EXPECT_TRUE(warnings.empty());
        // An unknown name adds no bit and gives one warning that quotes it; the known names beside
        // it still count.
        EXPECT_EQ(LayerMask::GetMask("View", "Nowhere"), 1u << 8);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos);

        // Layers run from 0 to 31. Both 32 and -1 are refused with a warning each, which takes the
        // count from 1 to 3.
        settings.SetLayerName(32, "Beyond");
        settings.IgnoreLayerCollision(-1, 3);
        EXPECT_EQ(warnings.size(), 3u);

        LayerMask mask = LayerMask::GetMask("Planet");
        EXPECT_TRUE(mask.Contains(31));
        EXPECT_FALSE(mask.Contains(8));

        EXPECT_FALSE(settings.GetIgnoreLayerCollision(8, 31));
        uint64_t version = settings.Version();
        // The pair is set as (31, 8) and read as (8, 31), so the order of the two layers must not
        // matter. The version has to grow with the change.
        settings.IgnoreLayerCollision(31, 8);
        EXPECT_TRUE(settings.GetIgnoreLayerCollision(8, 31));
        EXPECT_EQ(settings.CollisionMask(8) & (1u << 31), 0u);
        EXPECT_GT(settings.Version(), version);
        settings.IgnoreLayerCollision(8, 31, false);
        EXPECT_FALSE(settings.GetIgnoreLayerCollision(31, 8));
    }
    {
        engine::World fresh;  // names belong to a world, not to the process
        EXPECT_EQ(LayerMask::NameToLayer("View"), -1);
    }
    engine::Debug::OnMessage().RemoveListener(listener);
    engine::Debug::SetEcho(true);
}

}  // namespace
