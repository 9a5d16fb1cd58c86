// Which addresses are ever handed to the player.
#include "support/namedcase.h"
#include "video/streamaddress.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using testsupport::PrintTo;

// Pairs one address with whether the player may be given it; the name labels the generated test.
struct AddressCase {
    const char* name;
    QString address;
    bool playable;
};

class PlayableAddressTest : public ::testing::TestWithParam<AddressCase> {};

// The check is the only gate between an address and the player, so each row is one rule it must
// keep.
TEST_P(PlayableAddressTest, OnlyStreamSchemesWithAHost)
{
    EXPECT_EQ(video::isPlayableAddress(GetParam().address), GetParam().playable);
}

// The check accepts http, https, rtsp, rtmp and mms in any letter case. It rejects any other
// scheme, including the look-alike mmsh. It also rejects a missing host, a relative path, a
// leading blank (which is not trimmed), an empty QString and text with no scheme.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PlayableAddressTest,
    ::testing::Values(AddressCase{"Http", u"http://127.0.0.1:8856/tv/news"_s, true},
                      AddressCase{"Https", u"https://tv.example/live?id=1&q=2"_s, true},
                      AddressCase{"Rtsp", u"rtsp://tv.example:554/live"_s, true},
                      AddressCase{"Rtmp", u"rtmp://tv.example/app/stream"_s, true},
                      AddressCase{"Mms", u"mms://tv.example/live"_s, true},
                      AddressCase{"UpperCaseScheme", u"HTTP://tv.example/live"_s, true},
                      AddressCase{"File", u"file:///etc/passwd"_s, false},
                      AddressCase{"Ftp", u"ftp://tv.example/live"_s, false},
                      AddressCase{"Javascript", u"javascript:alert(1)"_s, false},
                      AddressCase{"OtherScheme", u"mmsh://tv.example/live"_s, false},
                      AddressCase{"NoHost", u"http:///tv/news"_s, false},
                      AddressCase{"Relative", u"/tv/news"_s, false},
                      AddressCase{"SurroundingBlanks", u" http://tv.example/live"_s, false},
                      AddressCase{"Empty", QString(), false},
                      AddressCase{"NotAnAddress", u"abcdefghijklmnopq"_s, false}),
    testsupport::CaseName());

} // namespace
