// The checks of a level's title before it is published: its length in 16-bit text units, as
// the length check counts it, and the whole number a training level's title must be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/editor/publish/level_publisher.h"

namespace {

TEST(LevelPublisherTest, TitlesAreCountedIn16BitTextUnits) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0}, {"abc", 3}, {"abcd", 4}, {"città", 5}, {"月の道", 3}, {"go 🚀", 5}};
    for (const auto& [title, units] : cases) {
        EXPECT_EQ(LevelPublisher::TextUnits(title), units) << title;
    }
}

TEST(LevelPublisherTest, ATrainingTitleIsAPositiveWholeNumber) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"1", true},    {"12", true},   {"999999", true},   {"", false},
        {"0", false},   {"007", false}, {"-3", false},      {"3.5", false},
        {"two", false}, {"1 ", false},  {"1234567", false}, {"../x", false}};
    for (const auto& [title, valid] : cases) {
        EXPECT_EQ(LevelPublisher::IsTrainingTitle(title), valid) << "\"" << title << "\"";
    }
}

}  // namespace
