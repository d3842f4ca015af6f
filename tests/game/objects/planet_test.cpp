/*
 * Checks how a planet picks its look and how it reports the arrows that touch it. A test builds an
 * inactive planet, fills in its sprites, calls Initialize and runs a few frames before it reads
 * the sprite and material or places arrows on the trigger area. Contacts come back through the
 * static event OnValidTrigger, which outlives a single test, so the fixture clears it at the end.
 * The random draws follow the seed that the base fixture sets in SetUp.
 */
#include "game/objects/planet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "engine/render/material.h"
#include "game/objects/arrow.h"
#include "game/objects/objects_fixture.h"

namespace {

using objects_test::ObjectsTest;

class PlanetTest : public ObjectsTest {
protected:
    void TearDown() override {
        // The event is static, while the arrow test's listener refers to a local vector. Left
        // registered, it would write to a vector that no longer exists as soon as a planet in a
        // later test reports an arrow.
        Planet::OnValidTrigger.Clear();
        ObjectsTest::TearDown();
    }

    /// A pooled planet with three looks and a trigger area of radius 1.
    Planet* MakePlanet() {
        engine::GameObject* object = MakePooled("planet");
        object->SetLayer(MissionLayers::PLANET);
        object->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
        auto* planet = object->AddComponent<Planet>();
        // The renderer starts with a sprite named "box", so a planet that kept it would add a
        // fourth name to the looks gathered in the test.
        for (const char* name : {"rocky", "ringed", "icy"}) {
            planet->sprites.push_back(
                std::make_shared<engine::Sprite>(name, nullptr, 100.0f, 100, 100));
        }
        return planet;
    }

    /// An arrow of the route at (x, y): a kinematic trigger on the arrows' layer.
    engine::GameObject* MakeArrow(float x, float y) {
        engine::GameObject* arrow = scene->CreateGameObject("arrow");
        arrow->SetLayer(MissionLayers::ARROW);
        arrow->GetTransform().SetPosition({x, y, 0.0f});
        AddKinematicBody(arrow);
        arrow->AddComponent<engine::CircleCollider2D>(0.15f)->SetIsTrigger(true);
        arrow->AddComponent<Arrow>();
        return arrow;
    }

    // Gives an empty string when the renderer holds no sprite. The renderer itself must exist;
    // MakePooled adds it by default.
    static std::string LookOf(Planet* planet) {
        auto* renderer = planet->GetComponent<engine::SpriteRenderer>();
        return renderer->GetSprite() ? renderer->GetSprite()->Name() : "";
    }
};

TEST_F(PlanetTest, ThePlanetTakesARandomLookOnceAndKeepsIt) {
    std::set<std::string> looks;
    std::set<int> hues;
    // Thirty draws leave room for the three looks and for more than ten different hues. With the
    // fixed seed the same draws come up on each run.
    for (int i = 0; i < 30; ++i) {
        Planet* planet = MakePlanet();
        planet->Initialize(Record("planet", "planet", 0.0f, 6.0f));
        Run(0.04f);
        ASSERT_TRUE(planet->GetGameObject().ActiveSelf());
        ASSERT_TRUE(planet->Material());
        const float hue = planet->Material()->GetFloat(engine::Material::HSV_SHIFT);
        const float saturation = planet->Material()->GetFloat(engine::Material::HSV_SATURATION);
        const float bright = planet->Material()->GetFloat(engine::Material::HSV_BRIGHT);
        EXPECT_GE(hue, 0.0f);
        EXPECT_LE(hue, 360.0f);
        EXPECT_EQ(hue, static_cast<float>(static_cast<int>(hue)));  // a whole number of degrees
        EXPECT_GE(saturation, 0.35f);
        EXPECT_LE(saturation, 1.35f);
        EXPECT_GE(bright, 0.5f);
        EXPECT_LE(bright, 1.5f);
        // Every skin has a light rim on the dark sky, the darkest the strongest.
        const float rim = planet->Material()->GetFloat(engine::Material::OUTLINE_ALPHA);
        EXPECT_GE(rim, Planet::RIM_ALPHA_MIN);
        EXPECT_LE(rim, Planet::RIM_ALPHA_MAX);
        // A skin at brightness 0.6 needs a rim of at least 0.65, while one at 1.2 is held just to
        // the range of the two constants.
        if (bright < 0.8f) {
            EXPECT_GE(rim, 0.65f) << "a dark skin at " << bright << " has a faint rim";
        }
        looks.insert(LookOf(planet));
        hues.insert(static_cast<int>(hue));

        // Shown again, the same look.
        const std::string look = LookOf(planet);
        // With three sprites to choose from, a new draw could land on the same one by chance, so
        // the hue is compared as well as the sprite.
        planet->GetGameObject().SetActive(false);
        planet->GetGameObject().SetActive(true);
        EXPECT_EQ(LookOf(planet), look);
        EXPECT_EQ(planet->Material()->GetFloat(engine::Material::HSV_SHIFT), hue);
    }
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_GT(hues.size(), 10u);
}

TEST_F(PlanetTest, EveryArrowTouchingThePlanetIsReportedOnce) {
    Planet* planet = MakePlanet();
    planet->Initialize(Record("planet", "planet", 0.0f, 6.0f));
    Run(0.04f);
    std::vector<Arrow*> touched;
    // Listening starts before the arrows exist, so a contact on their very first physics step is
    // counted too.
    Planet::OnValidTrigger.AddListener([&](Arrow* arrow) { touched.push_back(arrow); });

    // The planet's centre is (0, 6) and the two radii add up to 1.15. The far arrow is 6 units
    // away; the others are 0.5 and about 0.54 away, so they overlap the planet from the start.
    engine::GameObject* far = MakeArrow(0.0f, 0.0f);
    engine::GameObject* first = MakeArrow(0.0f, 5.5f);
    engine::GameObject* second = MakeArrow(0.5f, 6.2f);
    Run(0.2f);
    // Both arrows on the planet, each once, in no particular order; the far one not at all.
    const std::set<Arrow*> expected = {first->GetComponent<Arrow>(), second->GetComponent<Arrow>()};
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_EQ(std::set<Arrow*>(touched.begin(), touched.end()), expected);
    EXPECT_EQ(expected.count(far->GetComponent<Arrow>()), 0u);

    // An arrow that is not part of a route does not count.
    engine::GameObject* stray = scene->CreateGameObject("stray");
    stray->SetLayer(MissionLayers::ARROW);
    stray->GetTransform().SetPosition({0.0f, 6.0f, 0.0f});
    AddKinematicBody(stray);
    stray->AddComponent<engine::CircleCollider2D>(0.15f)->SetIsTrigger(true);
    // The stray has the layer, body and trigger of an arrow but no Arrow component. An unchanged
    // count of two also shows that the first two arrows, still on the planet, are not reported
    // again.
    Run(0.1f);
    EXPECT_EQ(touched.size(), 2u);
}

}  // namespace
