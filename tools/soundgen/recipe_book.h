#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wave.h"

namespace soundgen {

/// Every sound the game ships, by the name its file takes ("land" makes land.wav).
class RecipeBook {
public:
    /// One sound: its name, what it is, and how it is made.
    struct Recipe {
        std::string name;            ///< the file name without ".wav"
        std::string description;     ///< a few words for the listing
        std::function<Wave()> make;  ///< makes the sound (the same every time)
    };

    /// All recipes, in a fixed order.
    static const std::vector<Recipe>& All();
    /// The recipe called `name`, or null.
    static const Recipe* Find(const std::string& name);
};

}  // namespace soundgen
