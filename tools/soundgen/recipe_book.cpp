/*
 * Holds the table that pairs each sound's name and description with the function that makes it.
 * All hands out the whole table for listing and generating, and Find looks up one entry by name.
 * Only the functions are stored, so no sound is computed until a caller runs `make`.
 */
#include "recipe_book.h"

#include "loop_recipes.h"
#include "noise_recipes.h"
#include "tone_recipes.h"

namespace soundgen {

const std::vector<RecipeBook::Recipe>& RecipeBook::All() {
    // Built on the first call and unchanged afterwards, so references and pointers into it stay
    // valid while the program runs. main also uses the name for the .wav file, so it has to be
    // unique: with a duplicate, Find would return the first entry and main would write the second
    // sound over the first.
    static const std::vector<Recipe> recipes = {
        {"switch", "two rising blips: a switch flips", ToneRecipes::Switch},
        {"land", "bell chime over a thump: the ship lands", ToneRecipes::Land},
        {"fuel", "rising bubbles: the fuel bonus", ToneRecipes::Fuel},
        {"invisibility", "shimmer fading away: the invisibility bonus", ToneRecipes::Invisibility},
        {"turbo", "rushing whoosh: the turbo bonus", NoiseRecipes::Turbo},
        {"barrier", "force-field hum: the barrier bonus", ToneRecipes::Barrier},
        {"bonus-add", "two-note coin: a payment accepted", ToneRecipes::BonusAdd},
        {"bonus-remove", "falling buzz: a payment refused, a bonus sold", ToneRecipes::BonusRemove},
        {"hit", "dull thud: something is struck", NoiseRecipes::Hit},
        {"popup-open", "rising sweep: a panel opens", ToneRecipes::PopupOpen},
        {"popup-close", "falling sweep: a panel closes", ToneRecipes::PopupClose},
        {"click", "short tap: a step of a guided tour", ToneRecipes::Click},
        {"explosion", "blast of filtered noise: a ship or asteroid destroyed",
         NoiseRecipes::Explosion},
        {"fuel-low", "three falling beeps: the tank runs low", ToneRecipes::FuelLow},
        {"alert", "two-tone alarm: a gate or sentinel caught the ship", ToneRecipes::Alert},
        {"cannon", "punchy shot: the cannon fires", NoiseRecipes::Cannon},
        {"missile", "launch and whoosh: a missile flies", NoiseRecipes::Missile},
        {"missile-explosion", "sharp crack with a ringing tail: a missile explodes",
         NoiseRecipes::MissileExplosion},
        {"engine", "low hum, loops: the ship's engine", LoopRecipes::Engine},
        {"music", "16-second ambient loop: the background music", LoopRecipes::Music},
    };
    return recipes;
}

// The match is exact, including case; main takes the null result as an unknown name.
const RecipeBook::Recipe* RecipeBook::Find(const std::string& name) {
    for (const Recipe& recipe : All()) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

}  // namespace soundgen
