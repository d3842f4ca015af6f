/*
 * Gives the static events their single storage, so the code that raises one and the observers that
 * listen to it share the same handler list for the program's whole run.
 */
#include "game/bonuses/bonus_events.h"

engine::Event<const std::string&> BonusEvents::OnBonusUsed;
engine::Event<const std::string&, const std::string&> BonusEvents::OnBonusRefused;
engine::Event<const std::string&> BonusEvents::OnBonusBought;
engine::Event<const std::string&, int> BonusEvents::OnBonusSold;
engine::Event<const std::string&> BonusEvents::OnTimedBonusStart;
engine::Event<const std::string&> BonusEvents::OnTimedBonusEnd;
engine::Event<const std::string&> BonusEvents::OnProjectileFired;
engine::Event<const std::string&> BonusEvents::OnProjectileHit;
engine::Event<> BonusEvents::OnMissileExploded;
