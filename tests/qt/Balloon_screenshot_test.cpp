// A balloon message rendered by the Qt backend: a long Persian text wraps
// inside 300 pixels, right to left, under a warning icon and a title that
// arrived in code page 1256. The image is kept as Balloon_screenshot.png in
// the test's working directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "style/Message_ZEL_UNT.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using namespace Message_ZEL_UNT;
using qttest::InkCount;
using qttest::IsInk;
using qttest::LeftmostInk;
using qttest::RightmostInk;
using qttest::System;

// "تاريخ نامعتبر" in code page 1256.
const char DateTitleBytes[] = "\xCA\xC7\xD1\xED\xCE\x20\xE4\xC7\xE3\xDA\xCA\xC8\xD1";
// The numeric edit's "only for numeric mode" error.
const String LongMessage =
    u"\u0627\u06CC\u0646 \u062E\u0635\u06CC\u0635\u0647 \u0641\u0642\u0637 \u0628\u0631\u0627\u06CC "
    u"\u062D\u0627\u0644\u062A \u0639\u062F\u062F\u06CC \u0642\u0627\u0628\u0644 "
    u"\u0627\u0633\u062A\u0641\u0627\u062F\u0647 \u0627\u0633\u062A";

const QRgb Silver = qRgb(192, 192, 192);

// Rows of `area` with ink, gathered into bands of consecutive rows.
std::vector<std::pair<int, int>> InkBands(const QImage& image, const QRect& area) {
    std::vector<std::pair<int, int>> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (InkCount(image, QRect(area.left(), y, area.width(), 1), Silver) == 0) continue;
        if (!bands.empty() && bands.back().second == y - 1)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

TEST(BalloonScreenshot, LongPersianTextWrapsInside300Pixels) {
    const String text = LongMessage + u" " + LongMessage + u" " + LongMessage;
    ShowTooltipMessageA(NullHandle, NullHandle, 0, mitWarning, DateTitleBytes, text, clSilver, clBlack, 255, 400, 200,
                        20);
    TToolTipBalloon* balloon = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (auto* b = dynamic_cast<TToolTipBalloon*>(Screen->Forms(i))) balloon = b;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(System().BeepCount(), 1);
    ASSERT_GE(balloon->TextLines().size(), 2u) << "the text is wider than 300 pixels";

    const QImage image = System().Render(*balloon, TSize{balloon->GetWidth(), balloon->GetHeight()});
    image.save("Balloon_screenshot.png");
    const TRect b = balloon->Body();
    const QRect body(b.Left, b.Top, b.Width(), b.Height());
    EXPECT_LE(body.width(), Balloon::MaxTextWidth + 2 * (1 + Balloon::Padding) + Balloon::MarginLeft +
                                Balloon::MarginRight);

    // Mostly the tip colour inside the body.
    std::map<QRgb, int> colours;
    const QRect inner = body.adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) ++colours[image.pixel(x, y)];
    EXPECT_GT(colours[Silver] * 2, inner.width() * inner.height());

    // The warning icon: mostly yellow at the right end of the title row.
    const TRect i = balloon->IconRect();
    int yellow = 0;
    for (int y = i.Top; y < i.Bottom; ++y)
        for (int x = i.Left; x < i.Right; ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 150 && qBlue(p) < 100) ++yellow;
        }
    EXPECT_GT(yellow, i.Width() * i.Height() / 4);

    // Below the title row: one band of ink per line, each ending at the same
    // right edge (right to left) and starting where its words end.
    const int textTop = i.Bottom + Balloon::TitleGap;
    const QRect textArea(body.left() + 2, textTop, body.width() - 4, body.bottom() - 2 - textTop);
    const auto bands = InkBands(image, textArea);
    ASSERT_EQ(bands.size(), balloon->TextLines().size());
    std::vector<int> rights;
    std::vector<int> lefts;
    for (const auto& [top, bottom] : bands) {
        const QRect line(textArea.left(), top, textArea.width(), bottom - top + 1);
        rights.push_back(RightmostInk(image, line, Silver));
        lefts.push_back(LeftmostInk(image, line, Silver));
    }
    for (int r : rights) EXPECT_NEAR(r, rights.front(), 3) << "lines end at one right edge";
    EXPECT_GT(lefts.back(), lefts.front()) << "the last, shorter line is ragged on the left";
    EXPECT_LE(rights.front() - *std::min_element(lefts.begin(), lefts.end()), Balloon::MaxTextWidth);

    // Outside the outline the window is not the balloon's: the corner beside
    // the stem shows no tip colour, the stem's tip does.
    const TPoint tip = balloon->Content().Anchor;
    const TPoint origin = balloon->ClientOrigin();
    EXPECT_NE(image.pixel(1, 1), Silver);
    EXPECT_TRUE(IsInk(image.pixel(tip.X - origin.X, 1), image.pixel(1, 1))) << "the stem is drawn at its tip";

    CloseTooltipMessage(balloon->Handle());
    qttest::ProcessEvents(50);
}

}  // namespace
}  // namespace zelan
