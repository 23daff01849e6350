#include "framework/rtl/CodePage.h"

#include <gtest/gtest.h>

namespace zelan {
namespace {

TEST(Cp1256, TooltipTitlesRoundTripOneByteACharacter) {
    for (const String& title : {String(u"مبلغ نامعتبر"), String(u"تاريخ نامعتبر")}) {
        const std::string bytes = StringToCp1256(title);
        EXPECT_EQ(bytes.size(), title.size());
        EXPECT_EQ(bytes.find('?'), std::string::npos);
        EXPECT_EQ(Cp1256ToString(bytes), title);
    }
    EXPECT_EQ(StringToCp1256(u"مبلغ نامعتبر"), "\xE3\xC8\xE1\xDB\x20\xE4\xC7\xE3\xDA\xCA\xC8\xD1");
}

TEST(Cp1256, DecodesKnownBytes) {
    struct Known {
        unsigned char byte;
        Char unit;
    };
    for (const Known k :
         {Known{0x41, u'A'}, Known{0xC7, 0x0627}, Known{0x81, 0x067E}, Known{0x8D, 0x0686}, Known{0x90, 0x06AF},
          Known{0x98, 0x06A9}, Known{0xED, 0x064A}, Known{0xEC, 0x0649}, Known{0x80, 0x20AC}}) {
        const std::string byte(1, static_cast<char>(k.byte));
        EXPECT_EQ(Cp1256ToString(byte), String(1, k.unit)) << std::hex << int(k.byte);
        EXPECT_EQ(StringToCp1256(String(1, k.unit)), byte) << std::hex << int(k.byte);
    }
}

TEST(Cp1256, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(StringToCp1256(u"a\u4E2Db"), "a?b");
    EXPECT_EQ(StringToCp1256(u"\U0001F600"), "?");
    EXPECT_EQ(StringToCp1256(u""), "");
    EXPECT_EQ(Cp1256ToString(""), u"");
}

TEST(Cp1256, LettersOutsideTheCodePageTakeTheirNearestLetter) {
    struct Case {
        const char16_t* text;
        const char* bytes;
    };
    for (const Case c : {
             Case{u"\u06CC", "\xED"},                  // Persian yeh -> Arabic yeh
             Case{u"\u06A9\u06CC", "\x98\xED"},        // keheh is in the code page, yeh is not
             Case{u"\u06C0", "\xE5"},                  // heh with yeh above -> heh
             Case{u"\u06F1\u06F4\u06F0\u06F3", "1403"},  // Persian digits
             Case{u"\u0662\u0665", "25"},              // Arabic-Indic digits
             Case{u"\uFBFE", "\xED"},                  // Persian yeh, initial form
             Case{u"\uFEF5", "\xE1\xC2"},              // lam-alef with madda ligature -> lam, alef with madda
             Case{u"\uFF21", "A"},                      // full-width A
             Case{u"\u06CC\U0001F600\u06CC", "\xED?\xED"},
         })
        EXPECT_EQ(StringToCp1256(c.text), c.bytes) << StringToUtf8(c.text);
    // A title with Persian yeh keeps every letter: "تاریخ نامعتبر" reads back
    // as the same words with Arabic yeh.
    const String persian = u"\u062A\u0627\u0631\u06CC\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631";
    String arabic = persian;
    arabic[3] = u'\u064A';
    EXPECT_EQ(Cp1256ToString(StringToCp1256(persian)), arabic);
}

TEST(Cp1256, EveryByteDecodesToOneUnit) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp1256ToString(all).size(), all.size());
}

}  // namespace
}  // namespace zelan
