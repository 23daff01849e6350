// The gallery's form on the Qt backend: it loads, shows shaped Persian text
// where it belongs, survives a round trip through form data, and the
// package's palette can be listed and put away again.

#include <QRawFont>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>

#include "apps/gallery/Gallery.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Label.h"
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
