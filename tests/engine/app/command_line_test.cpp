/*
 * Checks how an argument list becomes a LaunchOptions, how a refused list is explained, and how
 * the paths in the options are tried against the disk. Parse returns a result that tests false on
 * refusal and writes the reason into the caller's error string, so the tests look at both.
 * PreparePaths gets hand-filled options and real paths in a temporary folder, which keeps the disk
 * cases independent of parsing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/command_line.h"
#include "services/settings/temp_folder.h"

namespace {

using engine::CommandLine;
using engine::LaunchOptions;

TEST(CommandLineTest, ReadsEveryOptionWithSpaceOrEquals) {
    std::string error;
    // Both spellings are mixed in one list: a value as the next argument (--frames 60) and a value
    // after an equals sign (--window=720x1280).
    auto options = CommandLine::Parse({"--headless", "--frames", "60", "--screenshot=out.png",
                                       "--data-dir", "/data", "--window=720x1280"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->help);
    EXPECT_EQ(options->frames, 60);
    EXPECT_EQ(options->screenshot, "out.png");
    EXPECT_EQ(options->dataDir, "/data");
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);

    // An empty list is valid and yields the defaults. Since "--frames 0" is refused in the next
    // test, frames == 0 can only mean that the option was not given.
    auto defaults = CommandLine::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->width, 540);
    EXPECT_EQ(defaults->height, 960);
    EXPECT_EQ(defaults->frames, 0);
    EXPECT_TRUE(CommandLine::Parse({"--help"}, error)->help);
}

TEST(CommandLineTest, RefusesBadFlagsAndValuesWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each text is a fragment that the message must contain, so wording around it may change
    // freely. "12x" shows that digits followed by other characters are refused, and 99999 that the
    // message names the size limit of 16384.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames needs a whole number"},
        {{"--frames", "0"}, "at least 1"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "(got \"12x\")"},
        {{"--frames"}, "--frames needs a value"},
        {{"--window", "540"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "--window"},
        {{"--window", "540x99999"}, "16384"},
        {{"--window=x"}, "--window"},
        {{"--screenshot="}, "--screenshot needs a file name"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"level.json"}, "unexpected argument \"level.json\""},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        // A fresh string per case keeps a message from an earlier case from satisfying this one.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos)
            << "\"" << error << "\" lacks " << c.mentions;
    }
}

TEST(CommandLineTest, TheHelpNamesEveryOptionAndTheDefaultDataFolder) {
    std::string help = CommandLine::HelpText("quorvell", "/home/p/.local/share/quorvell");
    for (const char* option :
         {"--help", "--headless", "--frames N", "--screenshot FILE", "--data-dir DIR",
          "--window WxH", "/home/p/.local/share/quorvell", "Exit status"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLineTest, TheDataFolderIsMadeWhenMissingAndRefusedWhenItCannotBe) {
    namespace fs = std::filesystem;
    const testing_support::TempFolder temp;
    const fs::path& root = temp.Path();
    std::string error;

    LaunchOptions fresh;
    // Two levels are missing here, player and data, so creating just the last folder would fail.
    fresh.dataDir = (root / "player" / "data").string();
    EXPECT_TRUE(CommandLine::PreparePaths(fresh, error)) << error;
    EXPECT_TRUE(fs::is_directory(fresh.dataDir));

    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // next paths are tried.
    std::ofstream(root / "file.txt") << "not a folder";
    LaunchOptions underFile;
    underFile.dataDir = (root / "file.txt" / "data").string();
    EXPECT_FALSE(CommandLine::PreparePaths(underFile, error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;

    LaunchOptions isFile;
    isFile.dataDir = (root / "file.txt").string();
    EXPECT_FALSE(CommandLine::PreparePaths(isFile, error));

    LaunchOptions shot;
    // A missing parent folder is refused for a screenshot, whereas a missing data folder is
    // created. The error string is reused, so finding --screenshot also shows that the older
    // --data-dir message was replaced.
    shot.screenshot = (root / "missing" / "out.png").string();
    EXPECT_FALSE(CommandLine::PreparePaths(shot, error));
    EXPECT_NE(error.find("--screenshot"), std::string::npos) << error;
    // The picture itself does not exist yet; an existing parent folder is enough.
    shot.screenshot = (root / "out.png").string();
    EXPECT_TRUE(CommandLine::PreparePaths(shot, error)) << error;
}

}  // namespace
