/*
 * Checks which links may be opened and how an accepted link is handed to an external program. A
 * small shell script stands in for the system's opener and records what it received, so no browser
 * is started.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/app/application.h"
#include "engine/app/url_opener.h"
#include "engine/core/debug.h"
#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::UrlOpener;

TEST(UrlOpenerTest, OnlyWebAndMailLinksAreAllowed) {
    engine::Debug::SetEcho(false);
    for (const char* good : {"https://quorvell.example/privacy", "http://x.y", "HTTPS://X.Y",
                             "mailto:team@example.com"}) {
        EXPECT_TRUE(UrlOpener::IsAllowed(good)) << good;
    }
    // These include a scheme with nothing after it, a leading space, a bare "mailto" without its
    // colon, and texts that a handler could take for an option or a path.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)",
                            "ftp://x.y", "--help", "/usr/bin/true", " https://x.y", "mailto"}) {
        EXPECT_FALSE(UrlOpener::IsAllowed(bad)) << bad;
        EXPECT_FALSE(engine::Application::OpenUrl(bad)) << bad;
    }
}

TEST(UrlOpenerTest, TheLinkReachesTheHandlerAsOneUntouchedArgument) {
    const testing_support::TempFolder temp;
    const fs::path& folder = temp.Path();
    fs::path handler = folder / "fake-open";
    fs::path record = folder / "record.txt";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(handler);
        // The script records its argument count and first argument under a temporary name, then
        // renames it, so the waiting loop never sees a half-written record.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\n"
               << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    chmod(handler.c_str(), 0755);
    // If a shell interpreted this link, the touch command would create a file, or the spaces and
    // the star would change the argument count or text.
    std::string url =
        "https://x.example/?q=$(touch " + (folder / "pwned").string() + ");echo hi `id` *";
    ASSERT_TRUE(UrlOpener::Open(url, handler.string()));
    // Waits at most 200 × 10 ms, about two seconds, for the handler to finish its record.
    for (int i = 0; i < 200 && !fs::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));

    EXPECT_FALSE(UrlOpener::Open("https://x.example", (folder / "no-such-handler").string()));
}

}  // namespace
