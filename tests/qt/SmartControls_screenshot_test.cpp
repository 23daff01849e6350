// Screenshots of the styled controls on the Qt backend, read from form data
// with a setting manager: each control draws where its bounds say, the
// label's and the memo's styles from the manager show, the panel shows its
// parent's colour, a wheel notch scrolls the scroll box, and the advanced
// button shows its border, background and both captions, enabled and
// disabled.

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "controls/SmartAdvButton_ZEL_UNT.h"
#include "controls/SmartCheckBox_ZEL_UNT.h"
#include "controls/SmartLabel_ZEL_UNT.h"
#include "controls/SmartMemo_ZEL_UNT.h"
#include "controls/SmartPanel_ZEL_UNT.h"
#include "controls/SmartRadioButton_ZEL_UNT.h"
#include "controls/SmartScrollBox_ZEL_UNT.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/ui/Forms.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using namespace SmartAdvButton_ZEL_UNT;
using namespace SmartCheckBox_ZEL_UNT;
using namespace SmartMemo_ZEL_UNT;
using namespace SmartPanel_ZEL_UNT;
using namespace SmartRadioButton_ZEL_UNT;
using namespace SmartScrollBox_ZEL_UNT;
using qttest::InkCount;
using qttest::LeftmostInk;
using qttest::RightmostInk;
using qttest::System;

// Matches the Width and Height in the form data, so each render covers the whole form.
constexpr TSize FormSize{520, 220};

// The form's cream colour is what the tests treat as empty background. Styles, a
// TSmartSettingManager_ZEL, gives the memo its edit colour and the title its 20-pixel font;
// AgreeLabel, Cash, Totals and Save refer to no manager. In the scroll box, Top covers content
// rows 0 to 59 and Rest covers 60 to 359. The box is only 90 tall, so it can scroll.
constexpr std::string_view StyledForm = R"(object StyledShots: TForm
  Width = 520
  Height = 220
  BiDiMode = bdRightToLeft
  Color = clCream
  object Title: TSmartLabel_ZEL
    Left = 380
    Top = 8
    Caption = 'شماره فاکتور'
    SettingManager = Styles
  end
  object Agree: TSmartCheckBox_ZEL
    Left = 486
    Top = 40
    Width = 24
    Checked = True
    LabelControl = AgreeLabel
    SettingManager = Styles
  end
  object AgreeLabel: TSmartLabel_ZEL
    Left = 380
    Top = 40
    Caption = 'ارسال پیامک'
  end
  object Cash: TSmartRadioButton_ZEL
    Left = 486
    Top = 68
    Width = 24
    Checked = True
  end
  object Totals: TSmartPanel_ZEL
    Left = 270
    Top = 100
    Width = 240
    Height = 50
    Caption = 'جمع کل'
  end
  object Notes: TSmartMemo_ZEL
    Left = 10
    Top = 8
    Width = 240
    Height = 80
    Lines.Strings = (
      'تحویل در محل')
    SettingManager = Styles
  end
  object Items: TSmartScrollBox_ZEL
    Left = 10
    Top = 100
    Width = 240
    Height = 90
    object Top: TPanel
      Left = 0
      Top = 0
      Width = 200
      Height = 60
      BevelOuter = bvNone
      Color = clNavy
      ParentBackground = False
    end
    object Rest: TPanel
      Left = 0
      Top = 60
      Width = 200
      Height = 300
      BevelOuter = bvNone
      Color = clWhite
      ParentBackground = False
    end
  end
  object Save: TSmartAdvButton_ZEL
    Left = 270
    Top = 170
    Width = 160
    Height = 36
    Caption_FA = 'ثبت'
    Caption_EN = 'F2'
  end
  object Styles: TSmartSettingManager_ZEL
    EditStyle.Color = $00E0FFE0
    LabelStyle.Font.Height = -20
  end
end)";

// Turns a TColor into the opaque QRgb form that QImage::pixel returns, so pixels can be compared
// directly with colour constants.
QRgb Rgb(TColor color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Builds a QRect with the control's BoundsRect position and size; the tests pass only controls
// placed on the form itself. QRect::right() is the last column inside: Save at Left 270, Width 160
// gives right() 429.
QRect AreaOf(const TControl& control) {
    const TRect r = control.BoundsRect();
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Each test gets a freshly read form, so state set by one test, such as the disabled button or the
// scrolled box, never reaches another.
class SmartControlsShot : public ::testing::Test {
protected:
    // Any missing registration or unlinked unit fails here, before ReadComponent could reject the
    // form data.
    void SetUp() override {
        // The form reader finds each class by name; naming them here also
        // links their units (and registrations) from the static library.
        for (TClass cls : {TSmartAdvButton_ZEL::StaticClass(), TSmartCheckBox_ZEL::StaticClass(),
                           SmartLabel_ZEL_UNT::TSmartLabel_ZEL::StaticClass(), TSmartMemo_ZEL::StaticClass(),
                           TSmartPanel_ZEL::StaticClass(), TSmartRadioButton_ZEL::StaticClass(),
                           TSmartScrollBox_ZEL::StaticClass()})
            ASSERT_EQ(GetClass(cls->ClassName()), cls);
        // The cast yields null if the root component is not a form, which the assertion reports;
        // the unique_ptr destroys the form and its controls after the test.
        Form.reset(dynamic_cast<TForm*>(ReadComponent(StyledForm)));
        ASSERT_TRUE(Form);
    }

    // The result is dereferenced without a check, so callers must pass a name in the form data
    // whose component has type T.
    template <class T>
    T& Named(const char16_t* name) const {
        return *dynamic_cast<T*>(Form->FindComponent(name));
    }
    // Renders the current state each time, so tests that change a control call it again after each
    // change.
    QImage Shoot() const { return System().Render(*Form, FormSize); }

    std::unique_ptr<TForm> Form;
};

// InkCount compares each control's bounds against the cream background and must find more than 20
// pixels of ink, so the captions and the check and radio marks are drawn where the bounds place
// them.
TEST_F(SmartControlsShot, LabelsCheckBoxAndRadioButtonDrawTheirTextAndMarks) {
    const QImage image = Shoot();
    const QRgb cream = Rgb(clCream);
    for (const char16_t* name : {u"Title", u"Agree", u"AgreeLabel", u"Cash"}) {
        const QRect area = AreaOf(Named<TControl>(name));
        EXPECT_GT(InkCount(image, area, cream), 20) << StringToUtf8(name);
    }
    // A transparent label: its corner shows the form.
    const QRect title = AreaOf(Named<TControl>(u"Title"));
    // Title sits at (380, 8) with no Color of its own; its top-left pixel must show the form
    // behind it.
    EXPECT_EQ(image.pixel(title.topLeft()), cream);
    // Title has no Height in the form data, so this height can only come from the control sizing
    // itself.
    EXPECT_GE(title.height(), 20) << "sized by the manager's 20-pixel font";
}

TEST_F(SmartControlsShot, PanelShowsItsParentsColourAndMemoTheManagers) {
    const QImage image = Shoot();
    const QRect panel = AreaOf(Named<TControl>(u"Totals"));
    // Totals sets no Color; the sample at (276, 143) is Left 270 + 6 and bottom 149 - 6, and it
    // must show the form's cream.
    EXPECT_EQ(image.pixel(panel.left() + 6, panel.bottom() - 6), Rgb(clCream));
    // The 4-pixel inset keeps the panel's edge pixels out of the count.
    EXPECT_GT(InkCount(image, panel.adjusted(4, 4, -4, -4), Rgb(clCream)), 20) << "its caption";
    const QRect memo = AreaOf(Named<TControl>(u"Notes"));
    // The memo's colour comes from Styles' EditStyle.Color $00E0FFE0, written here as 0xE0FFE0.
    // The sample is at (20, 77): left 10 + 10, and bottom 87 - 10.
    EXPECT_EQ(image.pixel(memo.left() + 10, memo.bottom() - 10), Rgb(0xE0FFE0));
    EXPECT_GT(InkCount(image, memo.adjusted(3, 3, -3, -3), Rgb(0xE0FFE0)), 20) << "its text";
}

TEST_F(SmartControlsShot, AWheelNotchScrollsTheScrollBox) {
    auto& box = Named<TSmartScrollBox_ZEL>(u"Items");
    // The probe is (30, 110), 10 pixels down in the navy Top panel before any scrolling.
    const QPoint probe = AreaOf(box).topLeft() + QPoint(20, 10);
    EXPECT_EQ(Shoot().pixel(probe), Rgb(clNavy));
    // The wheel delta goes in the high word; the uint16_t cast carries the negative delta, which
    // scrolls down, in its 16 bits.
    box.Perform(WM_MOUSEWHEEL, MakeWParam(0, static_cast<std::uint16_t>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(box.GetVertScrollBar()->GetPosition(), 120);
    // After one notch the probe shows content row 10 + 120 = 130, inside Rest (60 to 359), so it
    // turns white.
    EXPECT_EQ(Shoot().pixel(probe), Rgb(clWhite));
}

TEST_F(SmartControlsShot, AdvancedButtonByEnabledState) {
    auto& button = Named<TSmartAdvButton_ZEL>(u"Save");
    const QRect area = AreaOf(button);
    const int middle = area.center().y();
    // Expected border and background colours of the button for each enabled state.
    const struct {
        bool Enabled;
        TColor Border;
        TColor Back;
    } states[] = {{true, 0xDDCAD3, clWhite}, {false, 0xF2F2F2, 0xF9F9F9}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.Enabled ? "enabled" : "disabled");
        button.SetEnabled(s.Enabled);
        const QImage image = Shoot();
        // For Save, area.left() is 270 and area.right() is 429. middle is (170 + 205) / 2 = 187,
        // so the outermost columns at mid-height must be border.
        EXPECT_EQ(image.pixel(area.left(), middle), Rgb(s.Border));
        EXPECT_EQ(image.pixel(area.right(), middle), Rgb(s.Border));
        // The background is sampled at x 349, two pixels inside the top edge, clear of both
        // captions.
        EXPECT_EQ(image.pixel(area.center().x(), area.top() + 2), Rgb(s.Back));
        // The Persian caption keeps to the right edge, the short one to the left.
        const QRect right(area.center().x(), area.top() + 2, area.width() / 2 - 2, area.height() - 4);
        // Columns 272 to 324: a third of the width, from just inside the left border.
        const QRect left(area.left() + 2, area.top() + 2, area.width() / 3, area.height() - 4);
        // The Persian caption's last ink column must be at 409 or beyond, within 20 pixels of the
        // right edge.
        EXPECT_GE(RightmostInk(image, right, Rgb(s.Back)), area.right() - 20);
        EXPECT_GE(LeftmostInk(image, left, Rgb(s.Back)), area.left() + 2);
        // More than 10 ink pixels in the left region show that the short caption is drawn there.
        EXPECT_GT(InkCount(image, left, Rgb(s.Back)), 10);
    }
}

}  // namespace
}  // namespace zelan
