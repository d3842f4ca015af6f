/*
 * Checks that the embedded analytics service writes events as JSON lines to a sink file, honours
 * the collection switch, and answers its dependency check asynchronously. Writing happens on a
 * worker, so the tests put the service in an inner scope and read the file only after its
 * destructor has run. Each test has its own temp folder, which keeps the sinks apart.
 */
#include "services/analytics/embedded_analytics_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "services/docdb/service_pump.h"
#include "services/settings/temp_folder.h"

namespace {

using nlohmann::json;
using services::DependencyStatus;
using services::EmbeddedAnalyticsService;
using services::ServiceResultOf;
using testing_support::ServicePump;
using testing_support::TempFolder;

// A missing file gives an empty list, the same as an empty file.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "YYYY-MM-DDTHH:MM:SS.mmmZ": each 0 of the pattern stands for a digit.
bool IsUtcTime(const std::string& text) {
    const std::string pattern = "0000-00-00T00:00:00.000Z";
    // Equal lengths are checked first, so the loop can index both strings with i.
    if (text.size() != pattern.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

class EmbeddedAnalyticsServiceTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, which must therefore stay declared above it.
    std::filesystem::path sink = folder.Path() / "analytics.jsonl";
};

TEST_F(EmbeddedAnalyticsServiceTest, CheckEachEventIsOneJsonLine) {
    {
        EmbeddedAnalyticsService analytics(sink);
        analytics.LogEvent("max_level_load_attempts", {{"user_name", "u-17"}});
        analytics.LogTutorialBegin();
        // The line break and quotes must be escaped in the file. A raw line break would split this
        // event and the count below would be 5, not 4.
        analytics.LogEvent("note", {{"text", "two\nlines and a \"quote\""}});
        analytics.LogTutorialComplete();
    }  // the worker writes what was logged before it ends
    const auto lines = Lines(sink);
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> names = {"max_level_load_attempts", "tutorial_begin", "note",
                                            "tutorial_complete"};
    for (size_t i = 0; i < lines.size(); ++i) {
        const json event = json::parse(lines[i]);
        EXPECT_EQ(event["name"], names[i]);
        EXPECT_TRUE(IsUtcTime(event["time"].get<std::string>())) << event["time"];
    }
    EXPECT_EQ(json::parse(lines[0])["parameters"], (json{{"user_name", "u-17"}}));
    // An event logged without parameters still has the field, as an empty object.
    EXPECT_EQ(json::parse(lines[1])["parameters"], json::object());
    EXPECT_EQ(json::parse(lines[2])["parameters"]["text"], "two\nlines and a \"quote\"");

    // A new start appends to the same sink.
    {
        EmbeddedAnalyticsService analytics(sink);
        analytics.LogTutorialBegin();
    }
    // Four lines from the first service and one from the second; truncating on open would leave 1.
    EXPECT_EQ(Lines(sink).size(), 5u);
}

TEST_F(EmbeddedAnalyticsServiceTest, CheckNothingIsWrittenWhileCollectionIsOff) {
    {
        EmbeddedAnalyticsService analytics(sink);
        analytics.SetAnalyticsCollectionEnabled(false);
        EXPECT_FALSE(analytics.IsAnalyticsCollectionEnabled());
        analytics.LogEvent("hidden", {{"user_name", "u-1"}});
        analytics.LogTutorialBegin();
    }
    // The file is not even created while there is nothing to write.
    EXPECT_FALSE(std::filesystem::exists(sink));
    {
        EmbeddedAnalyticsService analytics(sink);
        // The switch counts at the moment of logging. An event logged while it is off is dropped
        // for good and does not turn up once collection is on again.
        analytics.SetAnalyticsCollectionEnabled(false);
        analytics.LogEvent("hidden");
        analytics.SetAnalyticsCollectionEnabled(true);
        analytics.LogEvent("shown");
    }
    const auto lines = Lines(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(json::parse(lines[0])["name"], "shown");
}

TEST_F(EmbeddedAnalyticsServiceTest, CheckTheDependencyCheckAnswersAfterTheCall) {
    EmbeddedAnalyticsService analytics(sink);
    std::optional<ServiceResultOf<DependencyStatus>> status;
    analytics.CheckDependencies([&](const auto& result) { status = result; });
    // The callback must not run inside CheckDependencies. The result arrives only when the pump
    // runs, so callers can finish their own setup first.
    EXPECT_FALSE(status.has_value());
    ASSERT_TRUE(ServicePump::Until([&] { return status.has_value(); }));
    EXPECT_EQ(status->Value(), DependencyStatus::Available);
}

}  // namespace
