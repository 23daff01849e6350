/*
 * Holds the fixed-separator number-text helpers and the colour mix declared in the header. Each
 * text function works on its own copy of its argument, and none keeps state between calls.
 */
#include "core/Sharing_UNT.h"

#include <algorithm>
#include <cmath>

#include "framework/rtl/Character.h"

namespace zelan::Sharing_UNT {
namespace {

int LightenChannel(int a, int b, bool contrast) {
    // Worked example for a channel with a = 0 and b = 255: the halfway mix is 127.5, lightening
    // adds 58.5 to give 186, and with contrast 186 + 16 = 202.
    double v = a + (b - a) * 0.5;
    v += (225 - v) * 0.6;
    if (contrast) v -= (122 - v) * 0.25;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::clamp(static_cast<int>(std::nearbyint(v)), 0, 255);
}

}  // namespace

String AddComma(String text) {
    if (text.empty()) return u"0";
    String fraction;
    if (const size_t dot = text.find(u'.'); dot != String::npos) {
        fraction = text.substr(dot);
        text.resize(dot);
    }
    // The loop works from the right. For "-123456" it inserts at 4 to give "-123,456", then at 1
    // to give "-,123,456".
    for (size_t len = text.size(); len > 3; len -= 3) text.insert(len - 3, 1, u',');
    // This step then drops the comma that stands alone after the sign.
    if (text.size() >= 2 && text[0] == u'-' && text[1] == u',') text.erase(1, 1);
    return text + fraction;
}

String DeleteComma(String text) {
    if (text.empty()) return u"0";
    std::erase(text, u',');
    return text;
}

String StringToFloatSkipping(String text) {
    std::erase_if(text, [](Char c) { return !(IsNumber(c) || c == u'.' || c == u'-'); });
    return text;
}

TColor LightenColor(TColor color1, TColor color2, bool contrast) {
    const TColor a = ColorToRGB(color1), b = ColorToRGB(color2);
    return RGB(LightenChannel(GetRValue(a), GetRValue(b), contrast),
               LightenChannel(GetGValue(a), GetGValue(b), contrast),
               LightenChannel(GetBValue(a), GetBValue(b), contrast));
}

}  // namespace zelan::Sharing_UNT
