// The client's address behind a load balancer: taken from X-Forwarded-For only when the request
// came through a proxy the operator named, so a user cannot pick the address the per-address
// limits count for him.
#include "server/rawclient.h"
#include "server/serverprocess.h"
#include "support/namedcase.h"
#include "web/trustedproxies.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::PrintTo;

// One row of the table: the connecting peer, the raw X-Forwarded-For value, and the address
// clientOf must report. name becomes the case's test name through CaseName.
struct ClientCase {
    const char* name;
    const char* peer;
    QByteArray forwardedFor;
    const char* client;
};

class ClientOfTest : public ::testing::TestWithParam<ClientCase> {};

TEST_P(ClientOfTest, NamesTheClientOnlyWhereAProxyVouchesForIt)
{
    // The trusted set holds an IPv4 network, a single address and an IPv6 network, so the cases
    // cover each kind of entry.
    const auto proxies = web::TrustedProxies::parse({"10.0.0.0/8", "192.0.2.1", "fd00::/8"});
    ASSERT_TRUE(proxies);
    const ClientCase& c = GetParam();
    EXPECT_EQ(proxies->clientOf(QHostAddress(QString::fromLatin1(c.peer)), c.forwardedFor).toStdString(),
              c.client);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientOfTest,
    ::testing::Values(
        ClientCase{"untrustedPeerIgnoresTheHeader", "203.0.113.9", "198.51.100.1", "203.0.113.9"},
        ClientCase{"trustedPeerWithoutHeaderIsTheClient", "10.1.2.3", "", "10.1.2.3"},
        ClientCase{"trustedPeerNamesTheClient", "10.1.2.3", "198.51.100.1", "198.51.100.1"},
        ClientCase{"rightMostUntrustedWins", "10.1.2.3", "1.1.1.1, 198.51.100.1, 10.9.9.9",
                   "198.51.100.1"},
        ClientCase{"spoofedLeftEntryIsNotBelieved", "192.0.2.1", "6.6.6.6,198.51.100.7", "198.51.100.7"},
        ClientCase{"allHopsTrustedEndsAtTheLeftMost", "10.1.2.3", "10.4.4.4, 10.5.5.5", "10.4.4.4"},
        ClientCase{"garbageEntryEndsAtTheLastVouchedFor", "10.1.2.3", "198.51.100.1, nonsense, 10.5.5.5",
                   "10.5.5.5"},
        ClientCase{"emptyEntryEndsTheList", "10.1.2.3", "198.51.100.1,,", "10.1.2.3"},
        ClientCase{"portsAndBracketsAreDropped", "10.1.2.3", "[2001:db8::5]:443, 198.51.100.2:8080",
                   "198.51.100.2"},
        ClientCase{"bracketedIpv6", "10.1.2.3", "[2001:db8::5]", "2001:db8::5"},
        ClientCase{"wrappedIpv4PeerIsTrusted", "::ffff:10.1.2.3", "198.51.100.1", "198.51.100.1"},
        ClientCase{"wrappedIpv4EntryIsUnwrapped", "10.1.2.3", "::ffff:198.51.100.3", "198.51.100.3"},
        ClientCase{"ipv6Proxy", "fd00::1", "198.51.100.4", "198.51.100.4"},
        ClientCase{"untrustedWrappedPeerIsUnwrapped", "::ffff:203.0.113.9", "", "203.0.113.9"}),
    testsupport::CaseName());

TEST(TrustedProxiesTest, ParsesAddressesAndNetworksAndNamesTheBadOne)
{
    // bad receives the rejected entry, and an empty list still parses as valid.
    QString bad;
    EXPECT_TRUE(web::TrustedProxies::parse({}, &bad));
    EXPECT_TRUE(web::TrustedProxies::parse({"127.0.0.1", "::1", "10.0.0.0/8", "2001:db8::/32"}, &bad));
    // The rejected entries are a hostname, a prefix over 32 bits, an out-of-range octet, an empty
    // string and a slash with no prefix. The valid first entry shows that bad names the failing
    // entry, not the first one.
    for (const char* proxy : {"localhost", "10.0.0.0/33", "300.1.1.1", "", "10.0.0.0/"}) {
        EXPECT_FALSE(web::TrustedProxies::parse({"127.0.0.1", proxy}, &bad)) << proxy;
        EXPECT_EQ(bad, QString::fromLatin1(proxy));
    }
    const auto one = web::TrustedProxies::parse({"192.0.2.1"});
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->trusts(QHostAddress(QStringLiteral("192.0.2.1"))));
    EXPECT_FALSE(one->trusts(QHostAddress(QStringLiteral("192.0.2.2"))));
}

// Builds the request by hand so X-Forwarded-For can carry any value; Connection: close ends each
// exchange after one reply.
QByteArray recommendationFrom(const QByteArray& forwardedFor)
{
    const QByteArray body = "gpdm=600036&gpmc=a&tjly=b";
    return "POST /gpjg.asp HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: " + forwardedFor
         + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
         + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A recommendation counts as accepted only on status 200 with the success text in the GBK body.
bool accepted(const servertest::RawReply& reply)
{
    // "荐股成功" in GBK
    return reply.status == 200 && reply.body.contains("\xbc\xf6\xb9\xc9\xb3\xc9\xb9\xa6");
}

// Behind a balancer each user has his own two recommendations a day; without a named proxy the
// header changes nothing, so no one gets more than two by writing it.
TEST(TrustedProxyServerTest, TheDailyLimitCountsTheForwardedClientOnlyBehindANamedProxy)
{
    QTemporaryDir behind;
    servertest::ServerProcess balanced(behind.path(), {"--market", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(balanced.start()) << balanced.output().toStdString();
    // Each forwarded address gets two accepted recommendations and then a refusal, so the daily
    // limit counts each user separately.
    for (const QByteArray user : {"198.51.100.1", "198.51.100.2"}) {
        EXPECT_TRUE(accepted(servertest::rawRequest(balanced.port(), recommendationFrom(user))));
        EXPECT_TRUE(accepted(servertest::rawRequest(balanced.port(), recommendationFrom(user))));
        EXPECT_FALSE(accepted(servertest::rawRequest(balanced.port(), recommendationFrom(user))));
    }
    const servertest::RawReply list =
        servertest::rawRequest(balanced.port(), servertest::plainGet("/gpjgshow.asp"));
    // The listing shows the forwarded addresses and never the balancer's own.
    EXPECT_TRUE(list.body.contains("198.51.100.1"));
    EXPECT_TRUE(list.body.contains("198.51.100.2"));
    EXPECT_FALSE(list.body.contains("127.0.0.1"));

    QTemporaryDir direct;
    servertest::ServerProcess open(direct.path(), {"--market"});
    ASSERT_TRUE(open.start()) << open.output().toStdString();
    EXPECT_TRUE(accepted(servertest::rawRequest(open.port(), recommendationFrom("198.51.100.1"))));
    EXPECT_TRUE(accepted(servertest::rawRequest(open.port(), recommendationFrom("198.51.100.2"))));
    EXPECT_FALSE(accepted(servertest::rawRequest(open.port(), recommendationFrom("198.51.100.3"))));
    EXPECT_FALSE(servertest::rawRequest(open.port(), servertest::plainGet("/gpjgshow.asp")).body.contains("198.51.100"));
}

TEST(TrustedProxyServerTest, ABadProxyIsRefusedAtStart)
{
    QProcess server;
    // A /40 prefix exceeds IPv4's 32 bits. The server is expected to exit with code 2 and name the
    // entry on stderr.
    server.start(servertest::ServerProcess::binary(), {"--trusted-proxy", "10.0.0.0/40"});
    ASSERT_TRUE(server.waitForFinished(30000));
    EXPECT_EQ(server.exitCode(), 2);
    EXPECT_TRUE(server.readAllStandardError().contains("--trusted-proxy wants an address or a network, not 10.0.0.0/40"));
}

} // namespace
