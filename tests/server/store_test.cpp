// The stores: a result is stored once per token, the best come first, and the
// token secret and the results outlive the process. Every test runs on SQLite;
// the PostgreSQL instances run when run_postgres_tests.sh provides a cluster.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server_fixture.h"

namespace {

using server::ScoreEntry;
using server::StoreOutcome;
using servertest::StoreKind;

// Parameterised by store kind. The fixture gives each test a new folder for SQLite.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  servertest::StoreFixture stores;
};

TEST_P(StoreTest, StoresAResultOncePerToken) {
  // For PostgreSQL this also drops the tables so the test starts empty. Without a cluster the test
  // is skipped.
  SKIP_WITHOUT_STORE(stores, GetParam());
  std::unique_ptr<server::ScoreStore> store = stores.Open(GetParam());
  ScoreEntry entry{"Angler7", 12345, "Town42", 1'700'000'000};
  // The token, not the entry, decides what counts as a duplicate: a different entry under t1 is
  // refused.
  EXPECT_EQ(store->Store(entry, "t1"), StoreOutcome::Stored);
  ScoreEntry other{"Other", 99999, "", 1'700'000'100};
  EXPECT_EQ(store->Store(other, "t1"), StoreOutcome::TokenAlreadyUsed);
  EXPECT_EQ(store->Best(10), std::vector<ScoreEntry>{entry});
}

TEST_P(StoreTest, BestComeFirstAndTheEarlierOfEqualScores) {
  SKIP_WITHOUT_STORE(stores, GetParam());
  std::unique_ptr<server::ScoreStore> store = stores.Open(GetParam());
  // Inserted out of order, with the largest 32-bit score and two equal scores whose times differ.
  std::vector<ScoreEntry> entries = {{"Low", 10, "", 100},
                                     {"TieLate", 500, "", 300},
                                     {"High", 4294967295u, "", 200},
                                     {"TieEarly", 500, "", 250},
                                     {"Zero", 0, "", 50}};
  for (size_t i = 0; i < entries.size(); ++i)
    ASSERT_EQ(store->Store(entries[i], "t" + std::to_string(i)), StoreOutcome::Stored);
  // Asking for 4 of 5 shows that the limit cuts off the lowest score. The tie is broken by the
  // earlier time, so 250 comes before 300.
  std::vector<ScoreEntry> best = store->Best(4);
  ASSERT_EQ(best.size(), 4u);
  EXPECT_EQ(best[0].Name, "High");
  EXPECT_EQ(best[0].Score, 4294967295u);
  EXPECT_EQ(best[1].Name, "TieEarly");
  EXPECT_EQ(best[2].Name, "TieLate");
  EXPECT_EQ(best[3].Name, "Low");
}

TEST_P(StoreTest, KeepsResultsAndTheSecretForTheNextProcess) {
  SKIP_WITHOUT_STORE(stores, GetParam());
  ScoreEntry entry{"Keep", 7, "x", 42};
  std::string secret;
  {
    std::unique_ptr<server::ScoreStore> store = stores.Open(GetParam());
    // On first use the store keeps the offered candidate as its secret.
    secret = store->SharedSecret("first-candidate-secret");
    EXPECT_EQ(secret, "first-candidate-secret");
    EXPECT_EQ(store->Store(entry, "tk"), StoreOutcome::Stored);
  }
  std::unique_ptr<server::ScoreStore> again = stores.Open(GetParam());
  // Later a different candidate is ignored and the kept secret is returned.
  EXPECT_EQ(again->SharedSecret("second-candidate-secret"), secret);
  EXPECT_EQ(again->Best(10), std::vector<ScoreEntry>{entry});
  // Used tokens are kept across openings as well.
  EXPECT_EQ(again->Store(entry, "tk"), StoreOutcome::TokenAlreadyUsed);
  // A reopened store must still report itself healthy.
  EXPECT_TRUE(again->Healthy());
}

// Two processes on one store: of many results sent with the same token at the
// same moment through both, exactly one is stored.
TEST_P(StoreTest, OneTokenStoresOneResultAcrossConnectionsAndThreads) {
  SKIP_WITHOUT_STORE(stores, GetParam());
  std::unique_ptr<server::ScoreStore> first = stores.Open(GetParam());
  std::unique_ptr<server::ScoreStore> second = stores.Open(GetParam());
  // Atomic because eight threads increment it.
  std::atomic<int> stored = 0;
  std::vector<std::thread> senders;
  for (int i = 0; i < 8; ++i) {
    // Threads alternate between the two store objects by parity. Each thread sends five results
    // with tokens shared0 to shared4, so all eight threads try every token.
    senders.emplace_back([&, i] {
      server::ScoreStore& store = i % 2 ? *first : *second;
      for (int k = 0; k < 5; ++k) {
        ScoreEntry entry{"T" + std::to_string(i), uint32_t(k), "", 1};
        if (store.Store(entry, "shared" + std::to_string(k)) == StoreOutcome::Stored) ++stored;
      }
    });
  }
  for (std::thread& sender : senders)
    sender.join();
  // Exactly five results are stored, one per token, whichever thread or connection won.
  EXPECT_EQ(stored, 5);
  EXPECT_EQ(first->Best(100).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreTest, ::testing::Values(StoreKind::Sqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, StoreTest, ::testing::Values(StoreKind::Postgres));

// Only checks that the "-wal" side file exists after a write, which SQLite creates in
// write-ahead-log mode.
TEST(SqliteStore, WritesThroughTheWriteAheadLog) {
  servertest::StoreFixture stores;
  server::SqliteStore store(stores.SqlitePath());
  store.Store({"W", 1, "", 1}, "t");
  EXPECT_TRUE(std::filesystem::exists(stores.SqlitePath() + "-wal"));
}

TEST(SqliteStore, AFileThatIsNoDatabaseIsAClearError) {
  servertest::TempDir dir;
  std::string path = dir.File("broken.db");
  // 4096 bytes of 'x' give a non-empty file that SQLite cannot read as a database.
  std::ofstream(path) << std::string(4096, 'x');
  try {
    server::SqliteStore store(path);
    FAIL() << "opened a damaged file";
  } catch (const server::StoreError& error) {
    // The constructor must throw a StoreError whose message contains SQLite's "not a database"
    // wording.
    EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos) << error.what();
  }
}

TEST(PostgresStore, AnUnreachableServerIsAClearError) {
  try {
    // No server is expected on port 1 of the loopback address, and connect_timeout keeps the
    // attempt to two seconds.
    server::PostgresStore store("host=127.0.0.1 port=1 connect_timeout=2");
    FAIL() << "connected to nothing";
  } catch (const server::StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot connect"), std::string::npos) << error.what();
  }
}

}  // namespace
