/*
 * Checks the order in which DataFolder::Default picks a folder: an absolute XDG_DATA_HOME, then
 * .local/share under HOME, then the user database or a folder in the working directory. The
 * variables come from a function passed in, so every case but the last leaves the process
 * environment out of it.
 */
#include "services/settings/data_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using services::DataFolder;

// The map moves into the returned reader, so the pointers it gives stay valid while that reader
// lives. A missing name gives null, as getenv does, which differs from a variable set to empty
// text.
DataFolder::EnvironmentReader Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataFolderTest, CheckXdgDataHomeComesFirst) {
    EXPECT_EQ(DataFolder::Default(Env({{"XDG_DATA_HOME", "/data/xdg"}, {"HOME", "/home/p"}})),
              std::filesystem::path("/data/xdg/quorvell"));
}

TEST(DataFolderTest, CheckHomeIsUsedWithoutXdgDataHome) {
    EXPECT_EQ(DataFolder::Default(Env({{"HOME", "/home/p"}})),
              std::filesystem::path("/home/p/.local/share/quorvell"));
}

TEST(DataFolderTest, CheckEmptyOrRelativeXdgDataHomeIsIgnored) {
    EXPECT_EQ(DataFolder::Default(Env({{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}})),
              std::filesystem::path("/home/p/.local/share/quorvell"));
    EXPECT_EQ(DataFolder::Default(Env({{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/p"}})),
              std::filesystem::path("/home/p/.local/share/quorvell"));
}

TEST(DataFolderTest, CheckWithoutHomeTheUserDatabaseIsAsked) {
    const auto folder = DataFolder::Default(Env({}));
    // The user database's home folder, or the last resort in the working folder.
    EXPECT_TRUE(folder == std::filesystem::path("quorvell-data") ||
                (folder.filename() == "quorvell" && folder.is_absolute()))
        << folder;
}

TEST(DataFolderTest, CheckTheProcessEnvironmentGivesAFolder) {
    EXPECT_FALSE(DataFolder::Default().empty());
}

}  // namespace
