/*
 * Exercises the document store against a real SQLite file in a fresh temporary folder, from plain
 * reads and writes to queries, shared counters, damaged files and shutdown. Requests are started
 * on the test's thread and their results come back through the main thread queue, so a test has to
 * pump that queue before it can look at an outcome. Done and Read wrap this wait for single
 * requests, while tests that start many requests count callbacks and wait for the total. Stores
 * opened on the fixture's one path share its data, which the reopening and two-store tests depend
 * on.
 */
#include "services/docdb/embedded_document_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "services/docdb/service_pump.h"
#include "services/settings/temp_folder.h"

namespace {

using nlohmann::json;
using services::DocumentSnapshot;
using services::EmbeddedDocumentStore;
using services::QuerySnapshot;
using services::ServiceResult;
using services::ServiceResultOf;
using services::StorageError;
using services::StorageErrorCode;
using testing_support::ServicePump;
using testing_support::TempFolder;

// A record with nlohmann's from_json and to_json, as the game's records have.
struct Pilot {
    std::string name = "nobody";
    int medalsTotal = 0;
};

// nlohmann finds this pair by argument-dependent lookup, so both functions must stay in the
// namespace of Pilot.
void to_json(json& j, const Pilot& pilot) {
    j = {{"name", pilot.name}, {"medalsTotal", pilot.medalsTotal}};
}

// A key that is absent keeps the value the pilot already has, so converting an empty object yields
// the defaults, "nobody" and 0.
void from_json(const json& j, Pilot& pilot) {
    pilot.name = j.value("name", pilot.name);
    pilot.medalsTotal = j.value("medalsTotal", pilot.medalsTotal);
}

// Binary mode keeps newline translation out of the result, which the byte-for-byte comparison
// needs.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EmbeddedDocumentStoreTest : public ::testing::Test {
protected:
    ServiceResult Done(const std::function<void(services::Completion)>& start) {
        return ServicePump::Wait<ServiceResult>(start);
    }
    // A missing document counts as a successful read whose snapshot does not exist. The check is
    // EXPECT because ASSERT macros need a function returning void.
    DocumentSnapshot Read(EmbeddedDocumentStore& store, const std::string& collection,
                          const std::string& id) {
        auto result = ServicePump::Wait<ServiceResultOf<DocumentSnapshot>>(
            [&](auto onDone) { store.Collection(collection).Document(id).Get(onDone); });
        EXPECT_TRUE(result.IsSucceeded()) << result.Error().FullText();
        return result.Value();
    }

    TempFolder folder;
    // Must stay below folder: members are initialised in declaration order and this one reads
    // folder's path.
    std::filesystem::path file = folder.Path() / "quorvell.db";
};

TEST_F(EmbeddedDocumentStoreTest, CheckResultsArriveOnlyWhenTheMainThreadQueueIsDrained) {
    EmbeddedDocumentStore store(file);
    bool written = false;
    store.Collection("users").Document("u1").Set(Pilot{"Ada", 3},
                                                 [&](const ServiceResult&) { written = true; });
    // The write is done and its result waits on the main thread's queue, undelivered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only watches the queue and does not drain it, so the callback cannot run yet. The deadline
    // turns a lost write into a failed check instead of an endless loop.
    while (engine::MainThreadQueue::Main().Pending() == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_GT(engine::MainThreadQueue::Main().Pending(), 0u);
    EXPECT_FALSE(written);
    ASSERT_TRUE(ServicePump::Until([&] { return written; }));

    const DocumentSnapshot missing = Read(store, "users", "nobody-here");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.Id(), "nobody-here");
    // An empty object rather than null matters here, because json::value throws on null and
    // ConvertTo would fail with it.
    EXPECT_EQ(missing.Data(), json::object());
    EXPECT_EQ(missing.ConvertTo<Pilot>().name, "nobody");

    const DocumentSnapshot found = Read(store, "users", "u1");
    EXPECT_TRUE(found.Exists());
    EXPECT_EQ(found.Reference(), store.Collection("users").Document("u1"));
    EXPECT_EQ(found.Reference().Path(), "users/u1");
    EXPECT_EQ(found.ConvertTo<Pilot>().name, "Ada");
    EXPECT_EQ(found.ConvertTo<Pilot>().medalsTotal, 3);
}

TEST_F(EmbeddedDocumentStoreTest, CheckUpdateKeepsTheOtherFieldsAndNeedsADocument) {
    EmbeddedDocumentStore store(file);
    const auto level = store.Collection("levels").Document("12");
    ASSERT_TRUE(Done([&](auto onDone) {
                    level.Set(json{{"title", "Rings"}, {"winnings", 4}, {"fails", 1}}, onDone);
                }).IsSucceeded());
    ASSERT_TRUE(Done([&](auto onDone) { level.Update("fails", 2, onDone); }).IsSucceeded());
    EXPECT_EQ(Read(store, "levels", "12").Data(),
              (json{{"title", "Rings"}, {"winnings", 4}, {"fails", 2}}));

    // Update does not create documents. The read that follows proves the failed call left no
    // partial level 13 behind.
    const ServiceResult missing = Done(
        [&](auto onDone) { store.Collection("levels").Document("13").Update("fails", 1, onDone); });
    ASSERT_TRUE(missing.IsFailed());
    EXPECT_EQ(StorageError::CodeOf(missing.Error()), StorageErrorCode::NotFound);
    EXPECT_FALSE(Read(store, "levels", "13").Exists());

    ASSERT_TRUE(Done([&](auto onDone) { level.Delete(onDone); }).IsSucceeded());
    EXPECT_FALSE(Read(store, "levels", "12").Exists());
}

TEST_F(EmbeddedDocumentStoreTest, CheckQueriesDeliverDocumentsWithReferencesAndCounts) {
    EmbeddedDocumentStore store(file);
    // These writes pass no callback and nobody waits for them. The query below still sees all
    // five, so requests made on one store take effect in the order they were made.
    for (int i = 1; i <= 5; ++i) {
        store.Collection("levels").Document(std::to_string(i)).Set(json{{"winnings", i * 10}});
    }
    // Winnings run from 10 to 50. The filter keeps levels 2 to 5, the order makes that 5, 4, 3, 2,
    // and the limit then cuts it to 5, 4, 3.
    const auto query = store.Collection("levels")
                           .WhereGreaterThanOrEqualTo("winnings", 20)
                           .OrderByDescending("winnings")
                           .Limit(3);
    const auto found =
        ServicePump::Wait<ServiceResultOf<QuerySnapshot>>([&](auto onDone) { query.Get(onDone); });
    ASSERT_TRUE(found.IsSucceeded()) << found.Error().FullText();
    std::vector<std::string> ids;
    for (const auto& document : found.Value()) {
        ids.push_back(document.Id());
        EXPECT_EQ(document.Reference(), store.Collection("levels").Document(document.Id()));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"5", "4", "3"}));

    const auto counted = ServicePump::Wait<ServiceResultOf<std::int64_t>>(
        [&](auto onDone) { store.Collection("levels").Count(onDone); });
    ASSERT_TRUE(counted.IsSucceeded());
    EXPECT_EQ(counted.Value(), 5);
}

TEST_F(EmbeddedDocumentStoreTest, CheckTwoStoresCountEveryIncrementOfTheSameCounter) {
    {
        EmbeddedDocumentStore setup(file);
        ASSERT_TRUE(Done([&](auto onDone) {
                        setup.Collection("levels").Document("1").Set(json{{"winnings", 0}}, onDone);
                    }).IsSucceeded());
    }
    constexpr int INCREMENTS = 150;
    EmbeddedDocumentStore first(file);
    EmbeddedDocumentStore second(file);
    int succeeded = 0;
    int ended = 0;
    // Queues 300 increments, alternating between the stores without waiting, so their workers
    // compete for one document. If two of them read the same old value, one increment would be
    // lost and the total would end below 300.
    for (int i = 0; i < INCREMENTS; ++i) {
        for (EmbeddedDocumentStore* store : {&first, &second}) {
            store->Collection("levels").Document("1").Increment(
                "winnings", 1, [&](const ServiceResult& result) {
                    // Plain ints are enough because the callbacks run on the test's own thread
                    // while it pumps.
                    ++ended;
                    succeeded += result.IsSucceeded() ? 1 : 0;
                    if (!result.IsSucceeded()) {
                        ADD_FAILURE() << result.Error().FullText();
                    }
                });
        }
    }
    // Waits on ended rather than succeeded, so a failed increment is reported by the checks and
    // does not stall the wait.
    ASSERT_TRUE(ServicePump::Until([&] { return ended == 2 * INCREMENTS; }));
    EXPECT_EQ(succeeded, 2 * INCREMENTS);
    EXPECT_EQ(Read(first, "levels", "1").Data()["winnings"], 2 * INCREMENTS);
}

TEST_F(EmbeddedDocumentStoreTest, CheckADamagedFileIsReportedAndKeptByteForByte) {
    // A file of garbage, and a real database with one damaged page.
    const std::string garbage(8192, '\x5a');
    std::string damaged;
    {
        // The scope closes the database before its bytes are read back from the file.
        services::SqliteDocumentStorage storage(file);
        for (int i = 0; i < 200; ++i) {
            storage.Set("levels", std::to_string(i), {{"title", std::string(300, 'a' + i % 26)}});
        }
    }
    damaged = Bytes(file);
    ASSERT_GT(damaged.size(), 3 * 4096u);
    // With 4096-byte pages this overwrites bytes 8202 to 12287, the third page except for its
    // first 10 bytes. The first page stays intact, so the file still looks like a database. The
    // size check above keeps the range inside the buffer.
    std::fill(damaged.begin() + 2 * 4096 + 10, damaged.begin() + 3 * 4096, '\x7f');

    for (const std::string& bytes : {garbage, damaged}) {
        // The temporary stream closes at the end of the statement, so the store opens a fully
        // written file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        {
            EmbeddedDocumentStore store(file);
            const ServiceResult opened = Done([&](auto onDone) { store.WhenOpen(onDone); });
            ASSERT_TRUE(opened.IsFailed());
            EXPECT_EQ(StorageError::CodeOf(opened.Error()), StorageErrorCode::Corrupt);
            EXPECT_NE(opened.Error().Message().find(file.string()), std::string::npos);
            EXPECT_NE(opened.Error().Message().find("damaged"), std::string::npos);

            // A request made after the failed opening gets the same error, not a fresh database in
            // place of the damaged one.
            const ServiceResult write = Done([&](auto onDone) {
                store.Collection("levels").Document("1").Set(json{{"title", "new"}}, onDone);
            });
            ASSERT_TRUE(write.IsFailed());
            EXPECT_EQ(write.Error().Message(), opened.Error().Message());
        }
        // Compared after the store is destroyed, so that closing it is covered as well as opening
        // it.
        EXPECT_EQ(Bytes(file), bytes);
    }
}

TEST_F(EmbeddedDocumentStoreTest, CheckDestroyingTheStoreKeepsItsWritesAndDropsItsCompletions) {
    int completions = 0;
    {
        EmbeddedDocumentStore store(file);
        for (int i = 0; i < 20; ++i) {
            store.Collection("users")
                .Document(std::to_string(i))
                .Set(json{{"n", i}}, [&](const ServiceResult&) { ++completions; });
        }
    }
    // Runs whatever is still queued. A completion that outlived its store would be counted here.
    engine::MainThreadQueue::Main().Drain();
    EXPECT_EQ(completions, 0);

    // A new store on the same file shows that the destructor let all 20 queued writes finish.
    EmbeddedDocumentStore reopened(file);
    const auto counted = ServicePump::Wait<ServiceResultOf<std::int64_t>>(
        [&](auto onDone) { reopened.Collection("users").Count(onDone); });
    EXPECT_EQ(counted.Value(), 20);
}

}  // namespace
