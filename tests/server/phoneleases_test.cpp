// Several servers on one database share the phones by leases on phone ranges: evenly, each
// range with one server, the ranges of a server that stopped or died taken over within a lease's
// life, and a server that lost a range unable to confirm it.
#include "server/teststores.h"
#include "service/phoneleases.h"
#include "service/servicestore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <memory>
#include <set>
#include <thread>

namespace {

using service::PhoneLeases;
using service::ServiceStore;
using servertest::TestStores;

constexpr qint64 kStart = 1'800'000'000'000; // real milliseconds; the tests pass them in

std::set<int> rangesOf(const std::vector<ServiceStore::Lease>& leases)
{
    std::set<int> ranges;
    for (const ServiceStore::Lease& lease : leases)
        ranges.insert(lease.range);
    return ranges;
}

class PhoneLeasesTest : public ::testing::Test {
protected:
    // A server's store and leases, named "A", "B" …
    struct Server {
        std::unique_ptr<ServiceStore> store;
        std::unique_ptr<PhoneLeases> leases;
        std::vector<int> gained;
        std::vector<int> lost;
    };

    Server& server(const QString& name)
    {
        auto& slot = servers[name];
        if (!slot.store) {
            slot.store = std::make_unique<ServiceStore>(dir.path(), TestStores::urlFor(dir.path()));
            EXPECT_TRUE(slot.store->isOpen()) << qPrintable(slot.store->errorText());
            slot.leases = std::make_unique<PhoneLeases>(*slot.store, name);
            slot.leases->setChangeListener([&slot](const std::vector<int>& gained, const std::vector<int>& lost) {
                slot.gained.insert(slot.gained.end(), gained.begin(), gained.end());
                slot.lost.insert(slot.lost.end(), lost.begin(), lost.end());
            });
        }
        return slot;
    }

    std::set<int> renew(const QString& name, qint64 at)
    {
        EXPECT_TRUE(server(name).leases->renew(at)) << qPrintable(name);
        return rangesOf(server(name).leases->held());
    }

    // Every range held by exactly one of the servers, as they believe it.
    void expectOneHolderPerRange(const std::vector<QString>& names)
    {
        std::multiset<int> all;
        for (const QString& name : names) {
            for (const auto& lease : server(name).leases->held())
                all.insert(lease.range);
        }
        for (int range = 0; range < PhoneLeases::kRanges; ++range)
            EXPECT_EQ(all.count(range), 1u) << "range " << range;
    }

    QTemporaryDir dir;
    std::map<QString, Server> servers;
};

TEST(PhoneRangeTest, TheLastTwoDigitsOfTheNumber)
{
    const struct {
        const char* sn;
        int range;
    } cases[] = {{"13800000021", 21}, {"13800000000", 0}, {"13800000099", 99}, {"13800000907", 7},
                 {"1380000002x", -1}, {"1", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PhoneLeases::rangeOf(QString::fromLatin1(c.sn)), c.range) << c.sn;
}

TEST_F(PhoneLeasesTest, ALoneServerHoldsEveryRange)
{
    const std::set<int> held = renew("A", kStart);
    EXPECT_EQ(held.size(), std::size_t(PhoneLeases::kRanges));
    EXPECT_EQ(server("A").gained.size(), std::size_t(PhoneLeases::kRanges));
    for (const auto& lease : server("A").leases->held())
        EXPECT_EQ(lease.token, 1) << "range " << lease.range;
    // Renewing keeps the same leases and reports no change.
    server("A").gained.clear();
    EXPECT_EQ(renew("A", kStart + PhoneLeases::kRenewMsecs), held);
    EXPECT_TRUE(server("A").gained.empty());
}

TEST_F(PhoneLeasesTest, ServersThatJoinGetAnEvenShare)
{
    renew("A", kStart);
    // B and C find every range taken; A gives back above its share at its next renewal.
    EXPECT_TRUE(renew("B", kStart + 100).empty());
    EXPECT_TRUE(renew("C", kStart + 200).empty());
    const qint64 next = kStart + PhoneLeases::kRenewMsecs;
    const std::set<int> a = renew("A", next);
    EXPECT_EQ(a.size(), 34u);
    EXPECT_EQ(*a.begin(), 0) << "a server keeps its low ranges";
    EXPECT_EQ(server("A").lost.size(), 66u);
    EXPECT_EQ(renew("B", next + 100).size(), 34u);
    EXPECT_EQ(renew("C", next + 200).size(), 32u);
    expectOneHolderPerRange({"A", "B", "C"});
}

TEST_F(PhoneLeasesTest, TheRangesOfADeadServerAreTakenWithinALife)
{
    renew("A", kStart);
    renew("B", kStart);
    renew("C", kStart);
    qint64 at = kStart + PhoneLeases::kRenewMsecs;
    for (const char* name : {"A", "B", "C"})
        renew(name, at);
    expectOneHolderPerRange({"A", "B", "C"});
    const std::vector<ServiceStore::Lease> deadHeld = server("C").leases->held();
    ASSERT_FALSE(deadHeld.empty());

    // C stops renewing, as a killed server does. Before its leases run out nobody takes them.
    at += PhoneLeases::kLifeMsecs - 1;
    renew("A", at);
    renew("B", at);
    EXPECT_EQ(server("C").store->confirmLeases("C", deadHeld)->size(), deadHeld.size());
    at += PhoneLeases::kRenewMsecs;
    renew("A", at);
    renew("B", at);
    expectOneHolderPerRange({"A", "B"});
    EXPECT_EQ(server("A").leases->held().size(), 50u);
    // The taken ranges carry new tokens: C cannot confirm what it made for them.
    EXPECT_TRUE(server("C").store->confirmLeases("C", deadHeld)->empty());
    for (const auto& lease : deadHeld) {
        const bool taken = server("A").leases->holdsRange(lease.range) || server("B").leases->holdsRange(lease.range);
        EXPECT_TRUE(taken) << "range " << lease.range;
    }
}

TEST_F(PhoneLeasesTest, AStoppedServerGivesItsRangesBackAtOnce)
{
    renew("A", kStart);
    renew("B", kStart + 1);
    renew("A", kStart + PhoneLeases::kRenewMsecs);
    renew("B", kStart + PhoneLeases::kRenewMsecs + 1);
    ASSERT_EQ(server("B").leases->held().size(), 50u);
    server("B").leases->start(); // renews on the real clock once; what matters is what stop gives back
    server("B").leases->stop();
    EXPECT_TRUE(server("B").leases->held().empty());
    EXPECT_EQ(server("B").lost.size(), 50u);
    // Well inside a lease's life, A alone is left and takes them all.
    EXPECT_EQ(renew("A", kStart + 2 * PhoneLeases::kRenewMsecs).size(), std::size_t(PhoneLeases::kRanges));
}

TEST_F(PhoneLeasesTest, ConfirmingNamesOnlyTheRangesStillHeldUnderTheSameToken)
{
    renew("A", kStart);
    const auto held = server("A").leases->held();
    auto stale = held;
    stale[3].token += 1; // a token A never had
    stale.push_back({PhoneLeases::kRanges + 5, 1});
    const auto confirmed = server("A").store->confirmLeases("A", stale);
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->size(), held.size() - 1);
    EXPECT_EQ(std::count(confirmed->begin(), confirmed->end(), held[3].range), 0);
}

// Servers that renew at the same moment on their own connections never both take a range.
TEST_F(PhoneLeasesTest, RenewalsAtOnceNeverShareARange)
{
    constexpr int kServers = 4;
    {
        ServiceStore first(dir.path(), TestStores::urlFor(dir.path()));
        ASSERT_TRUE(first.isOpen()) << qPrintable(first.errorText());
    }
    const QString url = TestStores::urlFor(dir.path());
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Every lease of the previous attempt has run out: all ranges are up for taking.
        const qint64 at = kStart + attempt * 10 * PhoneLeases::kLifeMsecs;
        std::vector<std::vector<ServiceStore::Lease>> held(kServers);
        std::latch go(kServers);
        std::vector<std::thread> threads;
        for (int s = 0; s < kServers; ++s) {
            threads.emplace_back([&, s] {
                ServiceStore store(dir.path(), url);
                go.arrive_and_wait();
                const auto leases = store.renewLeases(QStringLiteral("S%1").arg(s), at, PhoneLeases::kLifeMsecs);
                EXPECT_TRUE(leases) << qPrintable(store.errorText());
                if (leases)
                    held[std::size_t(s)] = *leases;
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        std::multiset<int> all;
        for (const auto& leases : held) {
            for (const auto& lease : leases)
                all.insert(lease.range);
        }
        for (int range = 0; range < PhoneLeases::kRanges; ++range)
            EXPECT_LE(all.count(range), 1u) << "range " << range << ", attempt " << attempt;
    }
}

} // namespace
