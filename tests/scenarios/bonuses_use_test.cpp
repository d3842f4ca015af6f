// Bonuses used from the slot bar of the real mission screen: what a tap does, and what it
// refuses to do.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/core/scene.h"
#include "game/bonuses/bonus_consumer.h"
#include "game/bonuses/bonus_ui.h"
#include "game/mission/spaceship.h"
#include "mission_scenario.h"

namespace {

TEST(BonusesUseTest, Debug) {
    MissionSetup setup = scenario::Setup(scenario::Level());
    setup.bonuses = std::vector<Quorvell::Data::BonusData>{{"cannon", 2}};
    MissionRunner runner(std::move(setup));
    scenario::WaitForShip(runner);
    auto c = runner.ElementCentre("Mission Canvas/Bonus Bar/Slot cannon");
    ASSERT_TRUE(c);
    std::cout << c->x << "," << c->y << "\n";
    engine::GameObject* slot =
        runner.App().GetWorld().Scenes().ActiveScene()->Find("Mission Canvas/Bonus Bar/Slot cannon");
    auto* ui = slot->GetComponent<BonusUI>();
    std::cout << "holds " << ui->HoldsBonus() << " count " << ui->bonusAction.Count() << " consumer "
              << (ui->bonusConsumer != nullptr) << "\n";
    if (auto* es = engine::EventSystem::Current()) {
        auto* hit = es->Raycast(*c);
        std::cout << "hit " << (hit ? hit->GetName() : "none") << " parent " << (hit && hit->Parent() ? hit->Parent()->GetName() : "") << "\n";
    }
    runner.Tap("Mission Canvas/Bonus Bar/Slot cannon");
    runner.Step();
    for (auto& e : runner.Events()) std::cout << e.type << " " << e.kind << " " << e.cause << "\n";
}

}  // namespace
