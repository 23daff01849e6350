// A spin edit rendered by the Qt backend: the pair with its two arrows at the
// right edge, the value's digits beside it in the narrowed text area, the
// glyphs' olive background left out, nothing drawn outside the bounds.

#include <gtest/gtest.h>

#include <memory>

#include "controls/SmartSpin_ZEL_UNT.h"
#include "framework/ui/Forms.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan::SmartSpin_ZEL_UNT {
namespace {

using qttest::InkCount;
using qttest::LeftmostInk;
using qttest::RightmostInk;
using qttest::System;

constexpr TSize FormSize{200, 70};

class SpinEditShotTest : public ::testing::Test {
protected:
    SpinEditShotTest() : Form(std::make_unique<TForm>(nullptr)) {
        Form->SetBounds(0, 0, FormSize.cx, FormSize.cy);
        Edit = new TSpinEdit(Form.get());
        Edit->SetBounds(30, 20, 140, 24);
        Edit->SetParent(Form.get());
        Edit->SetBiDiMode(bdRightToLeft);
        Edit->SetValue(1250);
    }

    QImage Render() {
        QImage image = System().Render(*Form, FormSize);
        Background = image.pixel(2, 2);
        return image;
    }
    QRect Bounds(const TControl& control) const {
        const TPoint origin = Form->ScreenToClient(control.ClientToScreen(Point(0, 0)));
        return QRect(origin.X, origin.Y, control.GetWidth(), control.GetHeight());
    }

    std::unique_ptr<TForm> Form;
    TSpinEdit* Edit = nullptr;
    QRgb Background = 0;
};

TEST_F(SpinEditShotTest, ArrowsAtTheRightEdgeAndDigitsBesideThem) {
    const QImage image = Render();
    const QRect edit = Bounds(*Edit);
    const QRect up = Bounds(*Edit->GetButton()->UpButton());
    const QRect down = Bounds(*Edit->GetButton()->DownButton());
    ASSERT_EQ(up.right(), edit.right() - 1) << "the pair ends at the edit's right edge, inside the border";
    EXPECT_GE(up.width(), 15);

    // Each half shows its black arrow on the face, the olive left out.
    for (const QRect& half : {up, down}) {
        int black = 0;
        int olive = 0;
        for (int y = half.top(); y <= half.bottom(); ++y)
            for (int x = half.left(); x <= half.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                black += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
                olive += qRed(p) == 128 && qGreen(p) == 128 && qBlue(p) == 0;
            }
        EXPECT_GE(black, 12) << "an arrow of 16 pixels";
        EXPECT_EQ(olive, 0) << "the glyph's background is transparent";
    }

    // The digits sit in the text area, right-aligned against the pair.
    const QRect text(edit.left() + 2, edit.top() + 2, up.left() - edit.left() - 2, edit.height() - 4);
    const QRgb paper = image.pixel(text.left() + 2, text.center().y());
    const int right = RightmostInk(image, text, paper);
    ASSERT_GE(right, 0) << "no digits";
    EXPECT_GE(right, up.left() - 12);
    EXPECT_LE(right, up.left() - 2) << "the text area ends before the pair";
    EXPECT_GT(LeftmostInk(image, text, paper), edit.left() + 40) << "four digits keep to the right";

    const QRect ring = edit.adjusted(-2, -2, 2, 2);
    EXPECT_EQ(InkCount(image, ring, Background) - InkCount(image, edit, Background), 0) << "drawn outside its bounds";
}

}  // namespace
}  // namespace zelan::SmartSpin_ZEL_UNT
