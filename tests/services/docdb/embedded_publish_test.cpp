// Publishing into the game's own store: one step picks the next free number and writes the
// level, so numbers are reused oldest first, never overwrite a level, and two publishers never
// share one; a level whose proof does not replay is refused with nothing written.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/common/storage_error.h"
#include "services/docdb/embedded_document_store.h"
#include "services/docdb/service_pump.h"
#include "services/settings/temp_folder.h"

namespace {

using nlohmann::json;
using services::EmbeddedDocumentStore;
using services::ServiceResult;
using services::ServiceResultOf;
using testing_support::ServicePump;
using testing_support::TempFolder;

// A verifier that refuses every level whose proof says it does not land.
class MarkedProofs : public services::LevelProofVerifier {
public:
    // Returning nullopt accepts the level; a string refuses it and becomes part of the publish
    // error. A level with no proof, or a proof without "lands", falls back to false and is
    // refused.
    std::optional<std::string> Refusal(const json& level) override {
        ++asked;
        if (level.value("proof", json::object()).value("lands", false)) {
            return std::nullopt;
        }
        return std::string("The recorded flight ends without a landing.");
    }
    // Counts accepted levels as well as refused ones.
    int asked = 0;
};

class EmbeddedPublishTest : public ::testing::Test {
protected:
    // ASSERT needs a void function, and a failure here leaves only this helper; the calling test
    // carries on.
    void Put(EmbeddedDocumentStore& store, const std::string& collection, const std::string& id,
             const json& data) {
        const auto done = ServicePump::Wait<ServiceResult>(
            [&](auto onDone) { store.Collection(collection).Document(id).Set(data, onDone); });
        ASSERT_TRUE(done.IsSucceeded()) << done.Error().FullText();
    }
    ServiceResultOf<std::int64_t> Publish(EmbeddedDocumentStore& store, const json& level) {
        return ServicePump::Wait<ServiceResultOf<std::int64_t>>(
            [&](auto onDone) { store.PublishLevel(level, onDone); });
    }
    // The query asks for no order, so callers compare the result only with an empty list or a
    // single id.
    std::vector<std::string> Ids(EmbeddedDocumentStore& store, const std::string& collection) {
        const auto found = ServicePump::Wait<ServiceResultOf<services::QuerySnapshot>>(
            [&](auto onDone) { store.Collection(collection).Get(onDone); });
        std::vector<std::string> ids;
        for (const auto& document : found.Value()) {
            ids.push_back(document.Id());
        }
        return ids;
    }
    // Carries no "id", so a number found in a stored level was put there by publishing.
    static json Level(const std::string& title) {
        return {{"title", title}, {"author", "ann"}, {"proof", {{"lands", true}}}};
    }
    // The marker's document id is the freed number. Timestamps share one fixed-width format, so
    // sorting them as text also sorts them by time.
    static json Freed(const char* when) { return {{"author", "ann"}, {"deletedOn", when}}; }

    TempFolder folder;
    std::filesystem::path file = folder.Path() / "quorvell.db";
};

TEST_F(EmbeddedPublishTest, TheOldestFreedNumberIsTakenFirstThenTheNextNumberNotInUse) {
    EmbeddedDocumentStore store(file);
    for (const char* id : {"1", "2", "4", "5"}) {
        Put(store, "levels", id, {{"id", std::stoi(id)}, {"title", "old"}});
    }
    // The larger number has the earlier date, so taking the lowest number first would give 3 and
    // fail the test.
    Put(store, "deletedLevels", "7", Freed("2024-01-01T00:00:00.000Z"));
    Put(store, "deletedLevels", "3", Freed("2024-03-01T00:00:00.000Z"));
    std::vector<std::int64_t> taken;
    for (int i = 0; i < 3; ++i) {
        const auto published = Publish(store, Level("new " + std::to_string(i)));
        ASSERT_TRUE(published.IsSucceeded()) << published.Error().FullText();
        taken.push_back(published.Value());
    }
    // 7 was freed before 3; then the count (6) plus one is 7, in use again, so 8. Count + 1
    // alone would have written over level 5 or 7.
    EXPECT_EQ(taken, (std::vector<std::int64_t>{7, 3, 8}));
    // Taking a freed number also removes its marker, otherwise the same number could be handed out
    // twice.
    EXPECT_TRUE(Ids(store, "deletedLevels").empty());
    const auto five = ServicePump::Wait<ServiceResultOf<services::DocumentSnapshot>>(
        [&](auto onDone) { store.Collection("levels").Document("5").Get(onDone); });
    EXPECT_EQ(five.Value().Data()["title"], "old");
    const auto eight = ServicePump::Wait<ServiceResultOf<services::DocumentSnapshot>>(
        [&](auto onDone) { store.Collection("levels").Document("8").Get(onDone); });
    EXPECT_EQ(eight.Value().Data()["id"], 8) << "the stored level carries its number";
}

TEST_F(EmbeddedPublishTest, TwoGamesPublishingOnOneFileAtOnceGetDifferentNumbers) {
    EmbeddedDocumentStore first(file);
    EmbeddedDocumentStore second(file);
    Put(first, "deletedLevels", "2", Freed("2024-01-01T00:00:00.000Z"));
    Put(first, "levels", "1", {{"title", "old"}});
    constexpr int EACH = 8;
    // Filled without a lock, since the callbacks run on this thread during the pump below.
    std::vector<std::int64_t> numbers;
    int answered = 0;
    for (int i = 0; i < EACH; ++i) {
        for (EmbeddedDocumentStore* store : {&first, &second}) {
            store->PublishLevel(Level("race"), [&](const ServiceResultOf<std::int64_t>& r) {
                // Counted before the ASSERT, which returns from the callback on failure. A failed
                // publish therefore still lets the wait end.
                ++answered;
                ASSERT_TRUE(r.IsSucceeded()) << r.Error().FullText();
                numbers.push_back(r.Value());
            });
        }
    }
    ASSERT_TRUE(ServicePump::Until([&] { return answered == 2 * EACH; }));
    const std::set<std::int64_t> distinct(numbers.begin(), numbers.end());
    // With 16 publishes, one takes the freed 2 and the others continue from 3, since level 1 is in
    // use, up to 17. Sixteen distinct numbers with 2 as the smallest and 17 as the largest leave
    // no gap.
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 2) << "the freed number is taken by one of them";
    EXPECT_EQ(*distinct.rbegin(), 2 * EACH + 1) << "no number is skipped";
}

TEST_F(EmbeddedPublishTest, AProofThatDoesNotLandIsRefusedAndNothingIsWritten) {
    EmbeddedDocumentStore store(file);
    // The test keeps its own share of the verifier so it can read the call count after handing it
    // to the store.
    auto proofs = std::make_shared<MarkedProofs>();
    store.SetProofVerifier(proofs);
    Put(store, "deletedLevels", "4", Freed("2024-01-01T00:00:00.000Z"));
    json impossible = Level("impossible");
    // Differs from a publishable level only in its title and this flag, so the refusal comes from
    // the proof.
    impossible["proof"]["lands"] = false;
    const auto refused = Publish(store, impossible);
    ASSERT_FALSE(refused.IsSucceeded());
    EXPECT_NE(refused.Error().Message().find("without a landing"), std::string::npos);
    EXPECT_EQ(services::StorageError::CodeOf(refused.Error()),
              services::StorageErrorCode::InvalidArgument);
    // Both collections are checked, because a publish touches two: it writes the level and removes
    // the marker. A refusal must undo or avoid both.
    EXPECT_TRUE(Ids(store, "levels").empty());
    EXPECT_EQ(Ids(store, "deletedLevels"), (std::vector<std::string>{"4"})) << "marker kept";

    // The kept marker is still usable: the next good level gets 4, not 1 as an empty collection
    // would give.
    const auto published = Publish(store, Level("possible"));
    ASSERT_TRUE(published.IsSucceeded()) << published.Error().FullText();
    EXPECT_EQ(published.Value(), 4);
    // One call for the refused level and one for the accepted level.
    EXPECT_EQ(proofs->asked, 2);
}

}  // namespace
