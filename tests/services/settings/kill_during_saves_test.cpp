// The player's settings file and the embedded store, saved over and over by a child process
// that is killed with SIGKILL at a random moment: after each kill the game's next start opens
// both without a fault, and finds the last save that was acknowledged (or the one under way),
// whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "services/common/service_result.h"
#include "services/docdb/document_reference.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/service_pump.h"
#include "services/docdb/sqlite_document_storage.h"
#include "services/settings/settings_store.h"
#include "services/settings/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int KILLS = 200;

// The content of save `n`: its length and letters change with n, so a torn save shows.
std::string PadOf(long long n) {
    return std::string(static_cast<size_t>(1000 + n % 3000), static_cast<char>('a' + n % 26));
}

constexpr long long READY = -1;

// The child: opens both as the game does (and says READY on `ack`), then saves n, n + 1, ...
// to the settings file and then the store, and acknowledges each save on `ack` once both are
// done. Never returns: it is killed.
[[noreturn]] void SaveUntilKilled(const fs::path& folder, long long n, int ack) {
    services::SettingsStore settings(folder);
    services::EmbeddedDocumentStore store(folder / "quorvell.db");
    const services::DocumentReference record(store, "users", "pilot");
    if (::write(ack, &READY, sizeof READY) != static_cast<ssize_t>(sizeof READY)) {
        ::_exit(5);
    }
    for (;; ++n) {
        settings.SetInt("SAVES", static_cast<int>(n));
        settings.SetString("PAD", PadOf(n));
        settings.Flush();
        bool saved = false;
        store.SetDocument(record, {{"saves", n}, {"pad", PadOf(n)}},
                          [&](const services::ServiceResult& result) {
                              if (!result.IsSucceeded()) {
                                  ::_exit(3);
                              }
                              saved = true;
                          });
        if (!testing_support::ServicePump::Until([&] { return saved; })) {
            ::_exit(4);
        }
        if (::write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
            ::_exit(5);
        }
    }
}

TEST(KillDuringSavesTest, TheLastAcknowledgedSaveSurvivesEachKillWhole) {
    testing_support::TempFolder folder;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> killAfterUs(0, 30000);
    long long found = 0;  // the save the last start found
    int killedDuringWork = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveUntilKilled(folder.Path(), found + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        long long ready = 0;
        ASSERT_EQ(::read(pipeEnds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready));
        ASSERT_EQ(ready, READY);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself with "
                                         << WEXITSTATUS(status) << " at kill " << kill;
        long long acknowledged = found;
        long long value = 0;
        while (::read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            acknowledged = value;
        }
        ::close(pipeEnds[0]);
        killedDuringWork += acknowledged > found ? 1 : 0;

        // The next start of the game.
        services::SettingsStore settings(folder.Path());
        ASSERT_FALSE(settings.LoadProblem().has_value())
            << "kill " << kill << ": " << *settings.LoadProblem();
        const long long saves = settings.GetInt("SAVES", 0);
        ASSERT_TRUE(saves == acknowledged || saves == acknowledged + 1)
            << "kill " << kill << ": the settings hold save " << saves << ", acknowledged "
            << acknowledged;
        if (saves > 0) {
            ASSERT_EQ(settings.GetString("PAD"), PadOf(saves)) << "kill " << kill;
        }
        services::SqliteDocumentStorage storage(folder.Path() / "quorvell.db");
        const auto record = storage.Get("users", "pilot");
        const long long stored = record ? record->value("saves", 0LL) : 0;
        ASSERT_TRUE(stored == acknowledged || (stored == acknowledged + 1 && saves == stored))
            << "kill " << kill << ": the store holds save " << stored << ", acknowledged "
            << acknowledged << ", settings " << saves;
        if (record) {
            ASSERT_EQ(record->value("pad", ""), PadOf(stored)) << "kill " << kill;
        }
        found = stored;
    }
    // Every kill came during saves (after READY); a good share after one or more was done,
    // not all of them in the first (how many depends on the disk's speed).
    EXPECT_GT(killedDuringWork, KILLS / 10);
    std::cout << KILLS << " kills, " << killedDuringWork << " after one save or more, last save "
              << found << "\n";
}

}  // namespace
