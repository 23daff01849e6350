// The gallery's form on the Qt backend: it loads, shows shaped Persian text
// where it belongs, survives a round trip through form data, and the
// package's palette can be listed and put away again.

#include <QRawFont>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/gallery/Gallery.h"
#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Label.h"
#include "framework/stdctrls/ScrollBox.h"
#include "framework/stdctrls/Shape.h"
#include "style/Message_ZEL_UNT.h"
#include "tests/qt/QtTestSupport.h"

namespace zelan {
namespace {

using qttest::InkCount;
using qttest::RightmostInk;
using qttest::System;

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override { Form.reset(gallery::LoadForm(gallery::DefaultFormFile())); }

    template <class T>
    T& Find(StringView name) const {
        auto* found = dynamic_cast<T*>(Form->FindComponent(String(name)));
        if (found == nullptr) throw EInvalidOperation(u"no " + String(name));
        return *found;
    }
    // The whole window, scroll bars included.
    QImage Shot() const { return System().Render(*Form, TSize{Form->GetWidth(), Form->GetHeight()}); }

    // As the program does: the package's classes may be on the form.
    gallery::TPackage Package{gallery::PackageFile()};
    std::unique_ptr<TCustomForm> Form;  // freed before the package
};

TEST_F(GalleryTest, RendersTheWholeFormWithManyColours) {
    QImage image = Shot();
    ASSERT_EQ(image.size(), QSize(Form->ClientWidth(), Form->ClientHeight()));
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 20u);
}

TEST_F(GalleryTest, ThePersianCustomerNameEndsAtTheRightOfItsEdit) {
    TEdit& name = Find<TEdit>(u"CustomerName");
    ASSERT_TRUE(name.UseRightToLeftReading());
    QImage image = Shot();
    TPoint origin = Form->ScreenToClient(name.ClientToScreen(TPoint{0, 0}));
    QRect row(origin.X + 2, origin.Y + 5, name.GetWidth() - 4, name.GetHeight() - 10);
    QRgb paper = image.pixel(row.left() + 1, row.top());
    int right = RightmostInk(image, row, paper);
    ASSERT_GE(right, 0);
    EXPECT_GE(right, row.right() - 8);
}

// Every Persian letter and digit a label shows exists in the font it is drawn
// with, and the label's area has ink: no boxes, no blanks.
TEST_F(GalleryTest, EveryPersianCaptionHasItsGlyphs) {
    QImage image = Shot();
    int persianLabels = 0;
    for (int i = 0; i < Form->ComponentCount(); ++i) {
        auto* label = dynamic_cast<TLabel*>(Form->Components(i));
        if (label == nullptr) continue;
        const String& caption = label->GetCaption();
        QRawFont raw = QRawFont::fromFont(System().QtTextLayout().QtFont(*label->GetFont()), QFontDatabase::Arabic);
        bool persian = false;
        for (Char c : caption) {
            if (c < 0x0600 || c > 0x06FF) continue;
            persian = true;
            EXPECT_TRUE(raw.supportsCharacter(c)) << StringToUtf8(label->Name()) << ": U+" << std::hex << int(c);
        }
        if (!persian) continue;
        ++persianLabels;
        // Rows scrolled out of their box show nothing, rightly.
        const TRect inParent = label->BoundsRect();
        TRect visible;
        if (!IntersectRect(visible, inParent, label->Parent()->ClientRect()) || visible != inParent) continue;
        TPoint origin = Form->ScreenToClient(label->ClientToScreen(TPoint{0, 0}));
        QRect area(origin.X, origin.Y, label->GetWidth(), label->GetHeight());
        EXPECT_GT(InkCount(image, area, image.pixel(area.topLeft())), 10) << StringToUtf8(label->Name());
    }
    EXPECT_GT(persianLabels, 20);
}

TEST_F(GalleryTest, TheFormSurvivesARoundTripThroughFormData) {
    std::string written = WriteComponent(Form.get());
    TReadOptions options;
    options.Handlers = &gallery::Handlers();
    std::unique_ptr<TComponent> again(ReadComponent(written, nullptr, options));
    std::istringstream first(written);
    std::istringstream second(WriteComponent(again.get()));
    // Line by line, so a failure names the first line that differs.
    std::string a;
    std::string b;
    for (int number = 1; std::getline(first, a); ++number) {
        ASSERT_TRUE(std::getline(second, b)) << "line " << number << " is missing";
        ASSERT_EQ(b, a) << "line " << number;
    }
    EXPECT_FALSE(std::getline(second, b)) << "extra lines";
}

// The state a test driving the window reads: the form data, with the shown
// text of an edit that does not publish Text (once, quoted as form data
// quotes) and the balloons showing.
TEST_F(GalleryTest, TheStateAddsShownTextsAndBalloons) {
    using SmartDateEdit_ZEL_UNT::TDateEdit;
    // The lines of the block of `name`, the object line left out.
    auto block = [](const std::string& data, const std::string& name) {
        std::string lines;
        const size_t start = data.find("object " + name + ": ");
        if (start == std::string::npos) return lines;
        const size_t indent = start - data.rfind('\n', start) - 1;
        std::istringstream in(data.substr(data.find('\n', start) + 1));
        for (std::string line; std::getline(in, line) && line != std::string(indent, ' ') + "end";)
            lines += line + '\n';
        return lines;
    };
    Form->Show();
    auto& date = Find<TDateEdit>(u"InvoiceDate");
    date.SetText(u"1403/07/31");
    const std::string state = gallery::StateData(*Form);
    EXPECT_EQ(block(state, "InvoiceDate").find("      Text = '1403/07/31'\n"), 0u) << block(state, "InvoiceDate");
    const std::string name = block(state, "CustomerName");
    EXPECT_NE(name.find("Text = "), std::string::npos);
    EXPECT_EQ(name.find("Text = "), name.rfind("Text = ")) << "an edit that publishes Text keeps its one line";
    EXPECT_EQ(state.find("object Balloon1: "), std::string::npos);

    date.SetText(u"it's\r\n");
    EXPECT_NE(block(gallery::StateData(*Form), "InvoiceDate").find("Text = 'it''s'#13#10\n"), std::string::npos);

    date.SetText(u"1403/07/31");
    EXPECT_FALSE(date.IsValid());
    const std::string balloons = gallery::StateData(*Form);
    EXPECT_EQ(block(balloons, "Balloon1"), "  Title = '" + StringToUtf8(u"\u062A\u0627\u0631\u064A\u062E \u0646\u0627\u0645\u0639\u062A\u0628\u0631") + "'\n  Text = '" +
                                               StringToUtf8(u"\u0646\u064A\u0645\u0647 \u062F\u0648\u0645 \u0633\u0627\u0644 \u0634\u0645\u0633\u064A \u06A9\u0645\u062A\u0631 30 \u0631\u0648\u0632 \u0645\u064A \u0628\u0627\u0634\u062F") + "'\n");
    EXPECT_EQ(balloons.find("object Balloon2: "), std::string::npos);
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (auto* b = dynamic_cast<Message_ZEL_UNT::TToolTipBalloon*>(Screen->Forms(i))) delete b;
}

// The right-to-left form keeps its parts at its right edge: widened, it
// shows its background at the left.
// Lower than the form's content, it scrolls: the vertical bar at the left.
TEST_F(GalleryTest, ALargerWindowShowsTheFormsBackgroundBeyondTheControls) {
    Form->SetBounds(0, 0, 1280, 800);
    QImage image = Shot();
    ASSERT_EQ(image.size(), QSize(1280, 800));
    const TRect bar = Form->ScrollBarRect(sbVertical);
    ASSERT_EQ(bar, Rect(0, 0, TScrollingWinControl::ScrollBarSize, 800));
    EXPECT_NE(image.pixel(bar.Left + 2, 400), image.pixel(bar.Right + 2, 799)) << "the bar is painted";
    const QRgb background = image.pixel(bar.Right + 2, 799);
    EXPECT_EQ(InkCount(image, QRect(bar.Right + 20, 600, 300, 150), background), 0);
    EXPECT_GT(InkCount(image, QRect(900, 600, 300, 150), background), 0) << "the controls moved right";
}

// A part of the form by name and place: "Total (594, 426, 738, 458)".
std::string Described(const TControl& c) {
    const TRect r = c.BoundsRect();
    return StringToUtf8(c.Name()) + " (" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " +
           std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
}

// The strip a right-to-left scroll box's vertical bar covers at its left
// edge, in its children's coordinates (the bar is painted over them), or an
// empty rectangle when it shows none there.
TRect LeftBarStrip(const TScrollBox& box) {
    const int inner = box.GetWidth() - (box.GetBorderStyle() == bsNone ? 0 : 2);
    if (!box.UseRightToLeftAlignment() || box.ClientWidth() >= inner) return TRect{};
    return Rect(0, -1000000, TScrollingWinControl::ScrollBarSize, 1000000);  // scrolled content too
}

bool ShowsHorizontalBar(const TScrollBox& box) {
    return box.ClientHeight() < box.GetHeight() - (box.GetBorderStyle() == bsNone ? 0 : 2);
}

// Where two visible parts of one container overlap; a shape is a frame drawn
// behind its group, so a part lies wholly inside it or outside. A container's
// parts stay inside it (a scroll box's content scrolls, clear of a bar at its
// left). Unnamed parts are a control's own pieces, laid out by the control.
void CollectOverlaps(const TWinControl& parent, std::vector<std::string>& found) {
    const auto shown = [](const TControl* c) { return c->GetVisible() && !c->Name().empty(); };
    const TRect client = parent.ClientRect();
    const auto* box = dynamic_cast<const TScrollBox*>(&parent);
    const TRect bar = box != nullptr ? LeftBarStrip(*box) : TRect{};
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* a = parent.Controls(i);
        if (!shown(a)) continue;
        const TRect ra = a->BoundsRect();
        TRect overlap;
        if (box == nullptr && (!IntersectRect(overlap, ra, client) || overlap != ra))
            found.push_back(Described(*a) + " outside " + Described(parent));
        if (IntersectRect(overlap, ra, bar)) found.push_back(Described(*a) + " under the bar of " + Described(parent));
        if (box != nullptr && i == 0 && ShowsHorizontalBar(*box))
            found.push_back(Described(parent) + " too narrow for its content");
        for (int j = i + 1; j < parent.ControlCount(); ++j) {
            const TControl* b = parent.Controls(j);
            if (!shown(b) || !IntersectRect(overlap, ra, b->BoundsRect())) continue;
            const bool aFrames = dynamic_cast<const TShape*>(a) != nullptr && overlap == b->BoundsRect();
            const bool bFrames = dynamic_cast<const TShape*>(b) != nullptr && overlap == ra;
            if (!aFrames && !bFrames) found.push_back(Described(*a) + " over " + Described(*b));
        }
        if (const auto* container = dynamic_cast<const TWinControl*>(a)) CollectOverlaps(*container, found);
    }
}

// Nothing overlaps at the form's own size nor widened as when maximised
// (on a screen lower than the form it scrolls instead).
TEST_F(GalleryTest, NoPartsOverlapAtTheDefaultSizeOrMaximised) {
    const int height = Form->GetHeight();
    const TSize sizes[] = {{Form->GetWidth(), height}, {1280, height}, {1920, std::max(height, 1200)}};
    for (const TSize size : sizes) {
        SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
        Form->SetBounds(0, 0, size.cx, size.cy);
        std::vector<std::string> overlaps;
        CollectOverlaps(*Form, overlaps);
        std::string list;
        for (const std::string& overlap : overlaps) list += "\n  " + overlap;
        EXPECT_TRUE(overlaps.empty()) << list;
    }
}

TEST(GalleryPaletteTest, ListsEachPageAndPutsThePackageAwayAgain) {
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_TRUE(gallery::PrintPalette(gallery::PackageFile(), out, errors)) << errors.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.find(':'), std::string::npos) << line;
    EXPECT_TRUE(PalettePages().empty()) << "Finalize takes the package's classes off the palette";
}

TEST(GalleryPaletteTest, AMissingPackageIsReported) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_FALSE(gallery::PrintPalette("/nonexistent/libzelan.so", out, errors));
    EXPECT_NE(errors.str().find("Cannot load the package"), std::string::npos);
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace zelan
