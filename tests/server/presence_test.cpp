// Who counts as online: installations by their id, other clients by their address, over the
// database, so that every server on it counts the sightings of all.
#include "server/teststores.h"
#include "service/presence.h"
#include "service/servicestore.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using service::Presence;
using service::PresenceSighting;
using service::ServiceStore;
using servertest::TestStores;

// The reference instant; each visit and probe is placed relative to it.
const QDateTime kNoon(QDate(2024, 5, 10), QTime(12, 0));

// A store on the test's own tables.
struct StoreFixture {
    // dir is declared before store, so it already exists when the initializer list reads its path.
    // It also outlives the store on destruction.
    StoreFixture() : store(dir.path(), TestStores::urlFor(dir.path())) {}
    QTemporaryDir dir;
    ServiceStore store;
};

struct Visit {
    QString address;
    QString id;
    // Seconds before kNoon. An empty id stands for a request that names no installation.
    int secondsBefore;
};

struct PresenceCase {
    const char* label;
    std::vector<Visit> visits;
    // Expected count at kNoon.
    int online;
};

// gtest prints a failing parameter by its label.
std::ostream& operator<<(std::ostream& out, const PresenceCase& c)
{
    return out << c.label;
}

class PresenceTest : public ::testing::TestWithParam<PresenceCase> {};

// The cases show the rules. An id counts once, whatever its addresses. An address with a fresh id
// on it is not counted again for its id-less requests. An id that goes stale or moves to another
// address leaves its old address to count on its own.
TEST_P(PresenceTest, CountsInstallationsOfTheLastTenMinutes)
{
    StoreFixture fixture;
    ASSERT_TRUE(fixture.store.isOpen());
    Presence presence(fixture.store);
    for (const Visit& v : GetParam().visits)
        presence.seen(v.address, v.id, kNoon.addSecs(-v.secondsBefore));
    EXPECT_EQ(presence.onlineCount(kNoon), GetParam().online);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresenceTest,
    ::testing::Values(
        PresenceCase{"nobody", {}, 0},
        PresenceCase{"one address, no id", {{"10.0.0.1", "", 5}, {"10.0.0.1", "", 1}}, 1},
        PresenceCase{"an id and the same address's other requests", {{"10.0.0.1", "", 5}, {"10.0.0.1", "77", 3}}, 1},
        PresenceCase{"two installations behind one address", {{"10.0.0.1", "77", 3}, {"10.0.0.1", "78", 2}}, 2},
        PresenceCase{"two addresses", {{"10.0.0.1", "", 3}, {"10.0.0.2", "", 2}}, 2},
        PresenceCase{"older than ten minutes", {{"10.0.0.1", "77", 601}, {"10.0.0.2", "", 700}}, 0},
        PresenceCase{"an id gone stale leaves its address counted", {{"10.0.0.1", "77", 900}, {"10.0.0.1", "", 10}}, 1},
        PresenceCase{"an id seen again from another address frees the first",
                     {{"10.0.0.1", "77", 30}, {"10.0.0.2", "77", 20}, {"10.0.0.1", "", 10}}, 2}));

TEST(PresenceWindowTest, ASightingCountsUntilTenMinutesHavePassedToTheMillisecond)
{
    StoreFixture fixture;
    Presence presence(fixture.store);
    presence.seen(QStringLiteral("10.0.0.1"), QStringLiteral("77"), kNoon);
    presence.seen(QStringLiteral("10.0.0.2"), QString(), kNoon);
    // Sightings are at kNoon, so the probes give their age. At exactly window ms both still count;
    // 1 ms later, both are gone.
    const qint64 window = Presence::kWindowSecs * 1000;
    struct Probe {
        qint64 afterMsecs;
        int online;
    };
    for (const Probe& probe : {Probe{0, 2}, Probe{window - 1000, 2}, Probe{window, 2}, Probe{window + 1, 0},
                               Probe{window + 1000, 0}})
        EXPECT_EQ(presence.onlineCount(kNoon.addMSecs(probe.afterMsecs)), probe.online) << probe.afterMsecs << " ms";
}

// Two servers on one database: each one's users count on both, an installation seen by both
// once, and an address whose installation named itself on the other server is not counted
// again.
TEST(PresenceWindowTest, TwoServersCountTheirSightingsTogether)
{
    StoreFixture fixture;
    // Same folder and URL, thus the same database: this stands for a second server.
    ServiceStore other(fixture.dir.path(), TestStores::urlFor(fixture.dir.path()));
    ASSERT_TRUE(other.isOpen());
    Presence first(fixture.store);
    Presence second(other);
    first.seen(QStringLiteral("10.0.0.1"), QStringLiteral("77"), kNoon.addSecs(-30));
    first.seen(QStringLiteral("10.0.0.3"), QString(), kNoon.addSecs(-20));
    second.seen(QStringLiteral("10.0.0.1"), QString(), kNoon.addSecs(-10));
    second.seen(QStringLiteral("10.0.0.2"), QStringLiteral("78"), kNoon.addSecs(-10));
    second.seen(QStringLiteral("10.0.0.9"), QStringLiteral("77"), kNoon.addSecs(-5));
    // Only second is flushed before counting.
    ASSERT_TRUE(second.flush());
    // 77 (last from .9), 78, and .1 and .3 without an id now.
    EXPECT_EQ(first.onlineCount(kNoon), 4);
    EXPECT_EQ(second.onlineCount(kNoon), 4);
    // At kWindowSecs - 8 past noon, the sightings made 30, 20 and 10 s before noon are past the
    // window by 22, 12 and 2 s. Only 77, last seen 5 s before noon, is within it.
    EXPECT_EQ(first.onlineCount(kNoon.addSecs(Presence::kWindowSecs - 8)), 1) << "77 only";
}

TEST(PresenceWindowTest, OldRowsAreDroppedAndWaitingSightingsWrittenAtTheEnd)
{
    StoreFixture fixture;
    {
        // The braces end this Presence before another is made on the same store.
        Presence presence(fixture.store);
        presence.seen(QStringLiteral("10.0.0.1"), QStringLiteral("77"), kNoon);
    }
    Presence later(fixture.store);
    EXPECT_EQ(later.onlineCount(kNoon), 1) << "written when the server stopped";
    // A minute past the window, the next sighting sweeps the stale rows away.
    later.seen(QStringLiteral("10.0.0.2"), QString(), kNoon.addSecs(Presence::kWindowSecs + 60));
    ASSERT_TRUE(later.flush());
    // Counts the rows of a table through a separate raw connection, bypassing Presence and
    // ServiceStore.
    const auto rows = [&](const char* table) {
        int count = -1;
        {
            QSqlDatabase db = TestStores::rawConnection(fixture.dir.path(), QStringLiteral("presence-rows"));
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))) && query.next())
                count = query.value(0).toInt();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("presence-rows"));
        return count;
    };
    // The id row from noon is older than the window at the later sighting and was swept, and only
    // the address of the new sighting remains.
    EXPECT_EQ(rows("presence_ids"), 0);
    EXPECT_EQ(rows("presence_addresses"), 1);
}

// A flush of hundreds of sightings goes in statements of many rows: each one is written.
TEST(PresenceStoreTest, HundredsOfSightingsAreWrittenEachOnce)
{
    StoreFixture fixture;
    Presence presence(fixture.store);
    const auto address = [](int n) { return QStringLiteral("10.0.%1.%2").arg(n / 250).arg(n % 250); };
    for (int n = 0; n < 341; ++n)
        presence.seen(address(n), n < 300 ? QString::number(7000 + n) : QString(), kNoon.addSecs(-60));
    EXPECT_EQ(presence.onlineCount(kNoon), 341);
    // Ids 7000 to 7149 seen again at noon, each from a new address.
    for (int n = 0; n < 150; ++n)
        presence.seen(address(1000 + n), QString::number(7000 + n), kNoon);
    ASSERT_TRUE(presence.flush());
    // Window - 30 s after noon, the first batch is window + 30 s old and out; only the 150 noon
    // sightings remain.
    EXPECT_EQ(presence.onlineCount(kNoon.addSecs(Presence::kWindowSecs - 30)), 150)
        << "the ids seen again, each from its new address";
    EXPECT_EQ(presence.onlineCount(kNoon), 300 + 150 + 41)
        << "300 ids; the 150 addresses the moved ids left count on their own, as do the 41 without an id";
}

// A table at its bound takes no new keys, while those it has are still brought up to date.
TEST(PresenceStoreTest, AFullTableTakesNoNewKeysButUpdatesItsOwn)
{
    StoreFixture fixture;
    const qint64 noon = kNoon.toMSecsSinceEpoch();
    const qint64 minuteLater = noon + 60000;
    // Every key comes from one address, at the given millisecond.
    const auto ids = [](std::initializer_list<const char*> keys, qint64 at) {
        std::vector<PresenceSighting> list;
        for (const char* key : keys)
            list.push_back({QString::fromLatin1(key), QStringLiteral("10.0.0.1"), at});
        return list;
    };
    // Bound of 3 rows and a cutoff of 0, so nothing is dropped as stale.
    ASSERT_TRUE(fixture.store.recordPresence(ids({"1", "2", "3"}, noon), {}, 3, 0));
    ASSERT_TRUE(fixture.store.recordPresence(ids({"2", "4", "5"}, minuteLater), {}, 3, 0));
    // After the two calls, 1 and 3 sit at noon and 2 a minute later, so counting from noon gives 3
    // and from a minute later 1.
    EXPECT_EQ(fixture.store.presenceCount(noon), 3) << "4 and 5 found no room";
    EXPECT_EQ(fixture.store.presenceCount(minuteLater), 1) << "2 brought up to date";
    ASSERT_TRUE(fixture.store.recordPresence(ids({"2"}, noon), {}, 3, 0));
    EXPECT_EQ(fixture.store.presenceCount(minuteLater), 1) << "an older sighting never moves a key back";
    // A cutoff of noon + 1 drops the rows of 1 and 3, which were seen at noon. That leaves only 2,
    // so 4 fits under the bound of 3.
    ASSERT_TRUE(fixture.store.recordPresence(ids({"4"}, minuteLater), {}, 3, noon + 1));
    EXPECT_EQ(fixture.store.presenceCount(noon), 2) << "room again once the stale rows were dropped";
}

} // namespace
