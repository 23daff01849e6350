// Screenshots of each base control on the Qt backend: something is drawn,
// nothing outside the control's bounds, a frame where the bounds say, and
// right-to-left Persian text where it belongs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/graphics/Bitmap.h"
#include "framework/stdctrls/Button.h"
#include "framework/stdctrls/CheckBox.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/stdctrls/Image.h"
#include "framework/stdctrls/Label.h"
#include "framework/stdctrls/Memo.h"
#include "framework/stdctrls/Panel.h"
#include "framework/stdctrls/RadioButton.h"
#include "framework/stdctrls/ScrollBox.h"
#include "framework/stdctrls/Shape.h"
#include "framework/stdctrls/SpeedButton.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::InkCount;
using qttest::LeftmostInk;
using qttest::RightmostInk;
using qttest::System;

// Place keeps the control at least 20 pixels inside the FormSize form on every side, so the
// two-pixel ring checked around it lies on the form itself.
constexpr TRect Place = Bounds(30, 20, 170, 60);
constexpr TSize FormSize{230, 100};

// A form of FormSize with one control on it, painted by the Qt backend.
class TShot {
public:
    // The constructor builds the control through make, parents it to the form and renders the
    // whole form once, so Image is fixed at construction. Background is sampled at (2,2), which
    // lies outside Place and so shows the form's own colour.
    explicit TShot(const std::function<TControl*(TForm*)>& make) : FForm(std::make_unique<TForm>(nullptr)) {
        FForm->SetBounds(0, 0, FormSize.cx, FormSize.cy);
        FControl = make(FForm.get());
        FControl->SetParent(FForm.get());
        Image = System().Render(*FForm, FormSize);
        Background = Image.pixel(2, 2);
    }
    TControl& Control() const { return *FControl; }
    // QRect takes a width and height, so the exclusive right and bottom of the TRect become
    // QRect::right() and bottom(), the last inked column and row.
    QRect Bounds() const {
        TRect r = FControl->BoundsRect();
        return QRect(r.Left, r.Top, r.Width(), r.Height());
    }

    QImage Image;
    QRgb Background = 0;

private:
    // FForm keeps the form alive for the TShot's lifetime, and FControl points to the control made
    // on it.
    std::unique_ptr<TForm> FForm;
    TControl* FControl = nullptr;
};

// Every control is created on the form and put at Place before setup runs, so a setup may still
// change the bounds.
template <class T>
std::function<TControl*(TForm*)> Make(std::function<void(T&)> setup) {
    return [setup](TForm* form) {
        auto* control = new T(form);
        control->SetBoundsRect(Place);
        setup(*control);
        return control;
    };
}

// Name labels the generated test and is printed when a case fails.
struct TControlCase {
    const char* Name;
    std::function<TControl*(TForm*)> Make;
};

// Lets googletest print a case by its Name rather than as raw bytes.
void PrintTo(const TControlCase& c, std::ostream* os) { *os << c.Name; }

class ControlShotTest : public ::testing::TestWithParam<TControlCase> {};

// At least 21 pixels inside the bounds must differ from the form's background.
TEST_P(ControlShotTest, PaintsInsideItsBoundsOnly) {
    TShot shot(GetParam().Make);
    const QRect bounds = shot.Bounds();
    EXPECT_GT(InkCount(shot.Image, bounds, shot.Background), 20) << "blank";
    // A ring two pixels wide around the bounds is the form's own.
    const QRect ring = bounds.adjusted(-2, -2, 2, 2);
    // The ring contains the bounds, so subtracting the ink inside the bounds from the ring's ink
    // leaves only the ink in the two-pixel border around them.
    const int outside = InkCount(shot.Image, ring, shot.Background) - InkCount(shot.Image, bounds, shot.Background);
    EXPECT_EQ(outside, 0);
}

// Controls whose border or fill reaches every edge of their bounds.
class FramedShotTest : public ControlShotTest {};

// Each edge is tested as a one-pixel line along the control's outermost column or row.
TEST_P(FramedShotTest, MarksEveryEdgeOfItsBounds) {
    TShot shot(GetParam().Make);
    const QRect b = shot.Bounds();
    const struct {
        const char* Edge;
        QRect Line;
    } edges[] = {{"left", QRect(b.left(), b.top(), 1, b.height())},
                 {"right", QRect(b.right(), b.top(), 1, b.height())},
                 {"top", QRect(b.left(), b.top(), b.width(), 1)},
                 {"bottom", QRect(b.left(), b.bottom(), b.width(), 1)}};
    for (const auto& edge : edges) {
        const int length = std::max(edge.Line.width(), edge.Line.height());
        // At least nine tenths of each edge must be inked; for a 170-pixel edge that is 153
        // pixels, which allows rounded corners or small gaps.
        EXPECT_GE(InkCount(shot.Image, edge.Line, shot.Background), length * 9 / 10) << edge.Edge;
    }
}

// These cases run in both the bounds check and the edge check.
const TControlCase FramedControls[] = {
    {"Edit", Make<TEdit>([](TEdit& e) { e.SetText(u"کتاب"); })},
    {"Memo", Make<TMemo>([](TMemo& m) { m.GetLines()->Add(u"سطر اول"); })},
    {"ComboBox", Make<TComboBox>([](TComboBox& c) {
         c.GetItems()->Add(u"تهران");
         c.SetItemIndex(0);
     })},
    {"CheckListBox", Make<TCheckListBox>([](TCheckListBox& l) {
         l.GetItems()->Add(u"نصب");
         l.GetItems()->Add(u"آموزش");
         l.SetChecked(0, true);
     })},
    {"ScrollBox", Make<TScrollBox>([](TScrollBox&) {})},
    {"Panel", Make<TPanel>([](TPanel& p) {
         // With its own teal colour and no outer bevel, the panel's fill reaches all four edges
         // and differs from the form.
         p.SetParentBackground(false);
         p.SetBevelOuter(bvNone);
         p.SetColor(clTeal);
         p.SetCaption(u"پنل");
     })},
    {"Shape", Make<TShape>([](TShape& s) { s.GetPen()->SetColor(clNavy); })},
    {"Button", Make<TButton>([](TButton& b) { b.SetCaption(u"ذخیره"); })},
    {"SpeedButton", Make<TSpeedButton>([](TSpeedButton& b) { b.SetCaption(u"جدید"); })},
    {"Image", Make<TImage>([](TImage& i) {
         // An 8 by 8 maroon and blue checkerboard, stretched over the bounds so the picture
         // reaches every edge.
         TBitmap bitmap;
         bitmap.SetSize(8, 8);
         for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x) bitmap.SetPixel(x, y, (x + y) % 2 ? clMaroon : clBlue);
         i.GetPicture()->SetBitmap(&bitmap);
         i.SetStretch(true);
     })},
};

// Cases whose painting need not reach every edge, so they get only the bounds check.
const TControlCase UnframedControls[] = {
    {"Label", Make<TLabel>([](TLabel& l) { l.SetCaption(u"نام مشتری"); })},
    {"CheckBox", Make<TCheckBox>([](TCheckBox& c) {
         c.SetCaption(u"مشتری دائمی");
         c.SetChecked(true);
     })},
    {"RadioButton", Make<TRadioButton>([](TRadioButton& r) {
         r.SetCaption(u"نقدی");
         r.SetChecked(true);
     })},
};

// Each Name is a plain identifier, so it can serve as the test's name suffix.
std::string CaseName(const ::testing::TestParamInfo<TControlCase>& info) { return info.param.Name; }

// Framed appears twice as a prefix, which works because the two suites it prefixes have different
// names.
INSTANTIATE_TEST_SUITE_P(Framed, ControlShotTest, ::testing::ValuesIn(FramedControls), CaseName);
INSTANTIATE_TEST_SUITE_P(Unframed, ControlShotTest, ::testing::ValuesIn(UnframedControls), CaseName);
INSTANTIATE_TEST_SUITE_P(Framed, FramedShotTest, ::testing::ValuesIn(FramedControls), CaseName);

// The row of an edit's single line of text.
QRect TextRow(const QRect& bounds) { return bounds.adjusted(2, 4, -2, -4); }

// The right-to-left text must end within 8 pixels of the edit's right edge and start more than 40
// pixels from its left edge.
TEST(RightToLeftShotTest, PersianTextEndsAtTheRightEdgeOfARightToLeftEdit) {
    TShot shot(Make<TEdit>([](TEdit& e) {
        e.SetBiDiMode(bdRightToLeft);
        e.SetText(u"شرکت آریا");
    }));
    const QRect row = TextRow(shot.Bounds());
    // The top of the text row's centre lies above the glyphs, so it shows the edit's own paper
    // colour rather than the form's.
    const QRgb paper = shot.Image.pixel(row.center().x(), row.top());
    const int right = RightmostInk(shot.Image, row, paper);
    ASSERT_GE(right, 0) << "no text";
    EXPECT_GE(right, shot.Bounds().right() - 8);
    EXPECT_GT(LeftmostInk(shot.Image, row, paper), shot.Bounds().left() + 40) << "a short text keeps to the right";
}

// The left-to-right date must start within 8 pixels of the left edge and end more than 40 pixels
// short of the right.
TEST(RightToLeftShotTest, LeftToRightEditKeepsItsTextAtTheLeft) {
    TShot shot(Make<TEdit>([](TEdit& e) { e.SetText(u"1403/09/25"); }));
    const QRect row = TextRow(shot.Bounds());
    const QRgb paper = shot.Image.pixel(row.center().x(), row.top());
    const int left = LeftmostInk(shot.Image, row, paper);
    ASSERT_GE(left, 0) << "no text";
    EXPECT_LE(left, shot.Bounds().left() + 8);
    EXPECT_LT(RightmostInk(shot.Image, row, paper), shot.Bounds().right() - 40);
}

TEST(RightToLeftShotTest, ARightToLeftCheckBoxHasItsBoxAtTheRight) {
    TShot shot(Make<TCheckBox>([](TCheckBox& c) {
        c.SetBiDiMode(bdRightToLeft);
        c.SetCaption(u"ارسال");
    }));
    const QRect b = shot.Bounds();
    // The box is the ink nearest the right edge; the short caption leaves the left half empty.
    EXPECT_GE(RightmostInk(shot.Image, b, shot.Background), b.right() - 20);
    // The left third of the bounds (56 of 170 pixels) must show no ink at all.
    EXPECT_EQ(InkCount(shot.Image, QRect(b.left(), b.top(), b.width() / 3, b.height()), shot.Background), 0);
}

}  // namespace
}  // namespace zelan
