// The --database URL: what reaches the driver, what is refused, what is shown.
#include "service/databaseurl.h"

#include <gtest/gtest.h>

namespace {

using service::DatabaseUrl;

struct UrlCase {
    const char* url;
    bool valid;
    const char* host;
    int port;
    const char* user;
    const char* database;
};

const UrlCase kCases[] = {
    {"postgresql://lantuo@/lantuo?host=/run/postgresql", true, "/run/postgresql", -1, "lantuo", "lantuo"},
    {"postgresql://ops:s%40cret@db.example:6543/service", true, "db.example", 6543, "ops", "service"},
    {"postgres://ops@127.0.0.1/service?port=5433&sslmode=require", true, "127.0.0.1", 5433, "ops", "service"},
    {"postgresql://ops@[::1]:5432/service", true, "::1", 5432, "ops", "service"},
    {"postgresql://ops@host/", false, "", -1, "", ""},
    {"postgresql://ops@host", false, "", -1, "", ""},
    {"postgresql://ops@host:99999/db", false, "", -1, "", ""},
    {"postgresql://ops@host/db?port=x", false, "", -1, "", ""},
    {"postgresql://ops@host/db?options=a;b", false, "", -1, "", ""},
    {"mysql://ops@host/db", false, "", -1, "", ""},
    {"/var/lib/lantuo-server", false, "", -1, "", ""},
};

TEST(DatabaseUrlTest, PartsReachTheDriverAndBadAddressesAreRefused)
{
    for (const UrlCase& c : kCases) {
        const auto url = DatabaseUrl::parse(QString::fromLatin1(c.url));
        ASSERT_EQ(url.has_value(), c.valid) << c.url;
        if (!url)
            continue;
        EXPECT_EQ(url->host(), QString::fromLatin1(c.host)) << c.url;
        EXPECT_EQ(url->port(), c.port) << c.url;
        EXPECT_EQ(url->user(), QString::fromLatin1(c.user)) << c.url;
        EXPECT_EQ(url->database(), QString::fromLatin1(c.database)) << c.url;
    }
}

TEST(DatabaseUrlTest, AnotherDatabaseKeepsTheServerAndTheShownFormHidesThePassword)
{
    const auto url = DatabaseUrl::parse(QStringLiteral("postgresql://ops:s%40cret@/postgres?host=/tmp/pg"));
    ASSERT_TRUE(url);
    EXPECT_FALSE(url->shown().contains(QStringLiteral("cret")));
    EXPECT_EQ(url->shown(), QStringLiteral("postgresql://ops@/postgres?host=/tmp/pg"));
    const auto other = DatabaseUrl::parse(url->withDatabase(QStringLiteral("lantuo_test_1")));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->database(), QStringLiteral("lantuo_test_1"));
    EXPECT_EQ(other->host(), QStringLiteral("/tmp/pg"));
    EXPECT_EQ(other->user(), QStringLiteral("ops"));
}

} // namespace
