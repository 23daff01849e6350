/*
 * Checks the conversions between UTF-8 bytes and String, whose units are UTF-16: every encoding
 * length, round trips at the edges of each, malformed byte sequences turned into U+FFFD, and
 * unpaired surrogates encoded as U+FFFD.
 */
#include "framework/rtl/UString.h"

#include <gtest/gtest.h>

namespace zelan {
namespace {

constexpr Char kReplacement = 0xFFFD;

TEST(Utf8, DecodesEveryEncodingLength) {
    // One, two, three and four bytes: "a", e acute, the euro sign, and U+1F600,
    // which becomes a surrogate pair.
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const String text = u"a\u00E9\u20AC\U0001F600";
    // Five units, not four, since the four-byte character becomes two; ASSERT stops the test here
    // if the literal is not as expected.
    ASSERT_EQ(text.size(), 5u);
    EXPECT_EQ(Utf8ToString(utf8), text);
    EXPECT_EQ(StringToUtf8(text), utf8);
}

TEST(Utf8, RoundTripsTheEdgesOfEachLength) {
    // The last and first code points of each encoding length, those beside the surrogate range,
    // and the largest code point.
    for (const char32_t cp : {0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        String text;
        if (cp < 0x10000) {
            text.push_back(static_cast<Char>(cp));
        } else {
            // Splits into a surrogate pair: 0x10000 gives D800 DC00, and 0x10FFFF gives DBFF DFFF.
            text.push_back(static_cast<Char>(0xD800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<Char>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text) << std::hex << static_cast<unsigned>(cp);
    }
}

struct MalformedCase {
    const char* name;
    std::string bytes;
    String text;
};

class MalformedUtf8 : public testing::TestWithParam<MalformedCase> {};

// Each maximal broken subpart costs one replacement; good bytes around it survive.
TEST_P(MalformedUtf8, BecomesReplacementCharacters) { EXPECT_EQ(Utf8ToString(GetParam().bytes), GetParam().text); }

// A lead whose next byte can never follow it, as in the overlong, surrogate and too-large cases,
// costs one replacement per byte; a valid prefix cut short, by the end or by 'z', costs one for
// all its bytes.
INSTANTIATE_TEST_SUITE_P(Sequences, MalformedUtf8,
                         testing::Values(MalformedCase{"StrayContinuation", "a\x80z", u"a\uFFFDz"},
                                         MalformedCase{"ByteThatNeverLeads", "\xFF\xFE", u"\uFFFD\uFFFD"},
                                         MalformedCase{"OverlongSlash", "\xC0\xAF", u"\uFFFD\uFFFD"},
                                         MalformedCase{"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
                                         MalformedCase{"EncodedSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
                                         MalformedCase{"BeyondU10FFFF", "\xF4\x90\x80\x80",
                                                       u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                         MalformedCase{"TruncatedAtEnd", "a\xF0\x9F\x98", u"a\uFFFD"},
                                         MalformedCase{"TruncatedBeforeAscii", "\xE2\x82z", u"\uFFFDz"}),
                         [](const auto& info) { return info.param.name; });

TEST(Utf8, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // A high surrogate followed by a non-surrogate, a lone low one, and a high one at the end each
    // encode as EF BF BD.
    EXPECT_EQ(StringToUtf8(String{u'a', Char(0xD800), u'b'}), "a" + replacement + "b");
    EXPECT_EQ(StringToUtf8(String{Char(0xDC00), u'b'}), replacement + "b");
    EXPECT_EQ(StringToUtf8(String{u'a', Char(0xD83D)}), "a" + replacement);
    // Low before high is two strays, not a pair.
    EXPECT_EQ(StringToUtf8(String{Char(0xDE00), Char(0xD83D)}), replacement + replacement);
    EXPECT_EQ(Utf8ToString(StringToUtf8(String{Char(0xD800)})), String(1, kReplacement));
}

}  // namespace
}  // namespace zelan
