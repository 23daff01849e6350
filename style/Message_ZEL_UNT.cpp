#include "style/Message_ZEL_UNT.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string_view>

#include "framework/classes/ClassRegistry.h"
#include "framework/rtl/CodePage.h"
#include "framework/rtl/Exceptions.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/TextLayout.h"

namespace zelan::Message_ZEL_UNT {

ZELAN_IMPLEMENT_CLASS(TToolTipBalloon)
ZELAN_IMPLEMENT_CLASS(TToolTipTimer)

namespace {

using namespace Balloon;

// The package's own callers and ShowTooltipMessage show balloons this long.
constexpr unsigned StandardDisplayTime = 3000;
constexpr TColor StandardTipColor = clSilver;
constexpr TColor StandardTextColor = clBlack;
constexpr int StandardReserved = 255;
// Segments of each rounded corner of the outline.
constexpr int CornerSteps = 4;

// The face every balloon writes in: "Tahoma" is one the hosts are expected to have.
void SetBalloonFont(TFont& font, TFontStyles style) {
    font.SetName(u"Tahoma");
    font.SetHeight(-12);
    font.SetCharset(ARABIC_CHARSET);
    font.SetStyle(style);
}

// The Euclidean remainder: the icon of every integer, negative ones included.
TMessageIconType IconOf(int iconType) { return static_cast<TMessageIconType>(((iconType % 4) + 4) % 4); }

// X + offset and Y + height as window messages carry a point: each wrapped
// to 16 bits, the halves read back as signed screen coordinates.
TPoint StemTip(std::uint16_t x, std::uint16_t y, std::uint16_t height) {
    const auto tipX = static_cast<std::uint16_t>(x + StemOffsetX);
    const auto tipY = static_cast<std::uint16_t>(y + height);
    return LParamToPoint(MakeLParam(tipX, tipY));
}

// The form that holds the window `handle`, or null.
TCustomForm* FormOfWindow(HWND handle) {
    TWinControl* control = FindControl(handle);
    return control != nullptr ? GetParentForm(control) : nullptr;
}

// A quarter circle of radius r around `centre`, from angle `from` (degrees,
// counter-clockwise from the right, screen y growing down) a quarter turn
// onwards in the outline's direction.
void AddCorner(std::vector<TPoint>& points, TPoint centre, int r, int from) {
    for (int step = 0; step <= CornerSteps; ++step) {
        const double angle = (from - 90.0 * step / CornerSteps) * std::numbers::pi / 180.0;
        points.push_back(TPoint{centre.X + static_cast<int>(std::lround(r * std::cos(angle))),
                                centre.Y - static_cast<int>(std::lround(r * std::sin(angle)))});
    }
}

}  // namespace

// ---- TToolTipBalloon ---------------------------------------------------------------------

TToolTipBalloon::TToolTipBalloon(const TBalloonContent& content, HWND toolId, HWND ownerWindow)
    : TCustomForm(Application),
      FContent(content),
      FToolId(toolId),
      FOwnerWindow(ownerWindow),
      FTitleFont(std::make_unique<TFont>()) {
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetBiDiMode(bdRightToLeft);
    SetBalloonFont(*GetFont(), {});
    GetFont()->SetColor(content.TextColor);
    SetBalloonFont(*FTitleFont, fsBold);
    FTitleFont->SetColor(content.TextColor);
    if (TCustomForm* owner = FormOfWindow(ownerWindow)) {
        FOwnerForm = owner;
        SetPopupParent(owner);
    }
    Layout();
}

TToolTipBalloon::~TToolTipBalloon() = default;

void TToolTipBalloon::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    Params.ExStyle |= WS_EX_LAYOUTRTL | WS_EX_NOACTIVATE;
}

void TToolTipBalloon::Dismiss() {
    if (FDismissed) return;
    FDismissed = true;
    Hide();
    Release();
}

void TToolTipBalloon::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The popup-parent reference lets go only when its form is destroyed:
    // an owned window goes with its owner.
    if (Operation == opRemove && AComponent == FOwnerForm && GetPopupParent() == nullptr) {
        FOwnerForm = nullptr;
        Dismiss();
    }
}

void TToolTipBalloon::Layout() {
    ITextLayout& layout = WindowSystem().TextLayout();
    const bool hasTitle = !FContent.Title.empty();
    const bool hasIcon = hasTitle && FContent.Icon != mitNone;

    FLineHeight = layout.Metrics(*GetFont()).LineHeight();
    int textWidth = 0;
    FTextLines.clear();
    for (const TTextLine& line : WrapLines(layout, *GetFont(), FContent.Text, MaxTextWidth)) {
        FTextLines.emplace_back(FContent.Text.substr(line.Start, line.Length));
        textWidth = std::max(textWidth, layout.TextWidth(*GetFont(), FTextLines.back()));
    }
    int titleWidth = 0;
    FTitleHeight = 0;
    if (hasTitle) {
        titleWidth = layout.TextWidth(*FTitleFont, FContent.Title) + (hasIcon ? IconSize + IconGap : 0);
        FTitleHeight = std::max(layout.Metrics(*FTitleFont).LineHeight(), hasIcon ? IconSize : 0);
    }
    const int gap = hasTitle && !FTextLines.empty() ? TitleGap : 0;
    const int contentWidth = std::max(titleWidth, textWidth);
    const int contentHeight = FTitleHeight + gap + static_cast<int>(FTextLines.size()) * FLineHeight;
    const int inset = 1 + Padding;
    const int bodyWidth = contentWidth + 2 * inset + MarginLeft + MarginRight;
    const int bodyHeight = contentHeight + 2 * inset + MarginTop + MarginBottom;

    // On the screen: right to left, the body reaches leftwards from just
    // right of the tip, kept on the screen; it hangs below the tip unless
    // only above is room.
    const TPoint tip = FContent.Anchor;
    const int screenWidth = Screen->Width();
    const int screenHeight = Screen->Height();
    int bodyLeft = tip.X + StemInset - bodyWidth;
    bodyLeft = std::max(0, std::min(bodyLeft, screenWidth - bodyWidth));
    FStemOnTop = tip.Y + StemHeight + bodyHeight <= screenHeight || tip.Y - StemHeight - bodyHeight < 0;
    const int windowTop = FStemOnTop ? tip.Y : tip.Y - StemHeight - bodyHeight + 1;
    SetBounds(bodyLeft, windowTop, bodyWidth, bodyHeight + StemHeight);

    // In client coordinates.
    FBody = Bounds(0, FStemOnTop ? StemHeight : 0, bodyWidth, bodyHeight);
    FContentRect = TRect{FBody.Left + inset + MarginLeft, FBody.Top + inset + MarginTop,
                         FBody.Right - inset - MarginRight, FBody.Bottom - inset - MarginBottom};
    FIconRect = hasIcon ? Bounds(FContentRect.Right - IconSize, FContentRect.Top + (FTitleHeight - IconSize) / 2,
                                 IconSize, IconSize)
                        : TRect{};
    FStemTip = TPoint{tip.X - bodyLeft, FStemOnTop ? 0 : GetHeight() - 1};
    // The stem's straight side falls from the tip; it leans into the body,
    // and stays clear of the rounded corners when the body was pushed aside.
    const int lowest = FBody.Left + CornerRadius;
    const int highest = FBody.Right - 1 - CornerRadius;
    FStemBaseRight = std::clamp(FStemTip.X, lowest + StemWidth, std::max(lowest + StemWidth, highest));
    FStemBaseLeft = FStemBaseRight - StemWidth;
    FOutline = Outline();
    SetWindowShape(FOutline);
}

// Clockwise from the stem: body corners rounded, the stem on the top or
// bottom edge. The last pixel row and column of the body are its edges.
std::vector<TPoint> TToolTipBalloon::Outline() const {
    const int r = CornerRadius;
    const int left = FBody.Left;
    const int top = FBody.Top;
    const int right = FBody.Right - 1;
    const int bottom = FBody.Bottom - 1;
    std::vector<TPoint> points;
    if (FStemOnTop) points.insert(points.end(), {TPoint{FStemBaseLeft, top}, FStemTip, TPoint{FStemBaseRight, top}});
    AddCorner(points, TPoint{right - r, top + r}, r, 90);
    AddCorner(points, TPoint{right - r, bottom - r}, r, 0);
    if (!FStemOnTop)
        points.insert(points.end(), {TPoint{FStemBaseRight, bottom}, FStemTip, TPoint{FStemBaseLeft, bottom}});
    AddCorner(points, TPoint{left + r, bottom - r}, r, -90);
    AddCorner(points, TPoint{left + r, top + r}, r, -180);
    return points;
}

void TToolTipBalloon::Paint() {
    // Outside the outline nothing is the balloon's; where a window system
    // cannot cut windows, that part shows the form's own colour, the usual
    // face of forms.
    TCanvas& canvas = *Canvas();
    canvas.Brush()->SetColor(FContent.TipColor);
    canvas.Pen()->SetColor(FContent.TextColor);
    canvas.Polygon(FOutline);

    canvas.Brush()->SetStyle(bsClear);
    canvas.SetTextDirection(TReadingDirection::RightToLeft);
    int y = FContentRect.Top;
    if (!FContent.Title.empty()) {
        int titleRight = FContentRect.Right;
        if (FIconRect.Width() > 0) {
            PaintIcon(canvas, FIconRect);
            titleRight = FIconRect.Left - IconGap;
        }
        canvas.SetFont(FTitleFont.get());
        const int titleTop = y + (FTitleHeight - canvas.TextHeight(FContent.Title)) / 2;
        canvas.TextOut(titleRight - canvas.TextWidth(FContent.Title), titleTop, FContent.Title);
        y += FTitleHeight + TitleGap;
    }
    canvas.SetFont(GetFont());
    for (const String& line : FTextLines) {
        canvas.TextOut(FContentRect.Right - canvas.TextWidth(line), y, line);
        y += FLineHeight;
    }
}

// Simple, recognisable pictures: a blue disc with an "i", a yellow triangle
// with an "!", a red disc with a white cross.
void TToolTipBalloon::PaintIcon(TCanvas& canvas, const TRect& r) const {
    const int cx = r.Left + r.Width() / 2;
    canvas.Brush()->SetStyle(bsSolid);
    switch (FContent.Icon) {
        case mitInformation:
            canvas.Brush()->SetColor(0xCC6600);
            canvas.Pen()->SetColor(0x993300);
            canvas.Ellipse(r);
            canvas.Brush()->SetColor(clWhite);
            canvas.FillRect(TRect{cx - 1, r.Top + 3, cx + 1, r.Top + 5});
            canvas.FillRect(TRect{cx - 1, r.Top + 6, cx + 1, r.Bottom - 3});
            break;
        case mitWarning: {
            canvas.Brush()->SetColor(0x00CCFF);
            canvas.Pen()->SetColor(0x0080C0);
            const TPoint triangle[] = {{cx, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
            canvas.Polygon(triangle);
            canvas.Brush()->SetColor(clBlack);
            canvas.FillRect(TRect{cx - 1, r.Top + 5, cx + 1, r.Bottom - 6});
            canvas.FillRect(TRect{cx - 1, r.Bottom - 4, cx + 1, r.Bottom - 2});
            break;
        }
        case mitError:
            canvas.Brush()->SetColor(0x2020D0);
            canvas.Pen()->SetColor(0x101090);
            canvas.Ellipse(r);
            canvas.Pen()->SetColor(clWhite);
            canvas.Pen()->SetWidth(2);
            canvas.MoveTo(r.Left + 5, r.Top + 5);
            canvas.LineTo(r.Right - 5, r.Bottom - 5);
            canvas.MoveTo(r.Right - 6, r.Top + 5);
            canvas.LineTo(r.Left + 4, r.Bottom - 5);
            canvas.Pen()->SetWidth(1);
            break;
        case mitNone:
        case mitNoSound:
            break;
    }
    canvas.Brush()->SetStyle(bsClear);
}

// ---- TToolTipTimer -----------------------------------------------------------------------

TToolTipTimer::TToolTipTimer(unsigned AInterval) : TTimer(nullptr) {
    SetOnTimer([this](TObject* Sender) { TimerTimer(Sender); });
    SetInterval(static_cast<int>(std::min<unsigned>(AInterval, INT_MAX)));
    SetEnabled(true);
}

TToolTipTimer::TToolTipTimer(unsigned AInterval, HWND ToolTipHWnd) : TToolTipTimer(AInterval) {
    FToolTipHWnd = ToolTipHWnd;
}

void TToolTipTimer::TimerTimer(TObject*) {
    CloseTooltipMessage(FToolTipHWnd);
    // Last: nothing of the timer is touched after this.
    delete this;
}

// ---- The entry points --------------------------------------------------------------------

HWND ShowTooltipMessageA(HWND ToolId, HWND OwnerWindow, unsigned DisplayTime, int IconType, const String& Title,
                         const String& Text, TColor TipColor, TColor TextColor, int, std::uint16_t X,
                         std::uint16_t Y, std::uint16_t Height) {
    TBalloonContent content;
    content.Icon = IconOf(IconType);
    content.Title = Title;
    content.Text = Text;
    content.TipColor = TipColor;
    content.TextColor = TextColor;
    content.Anchor = StemTip(X, Y, Height);
    auto* balloon = new TToolTipBalloon(content, ToolId, OwnerWindow);
    balloon->Show();
    if (IconType != mitNoSound) MessageBeep(MB_ICONEXCLAMATION);
    // The balloon owns its timer, so a balloon that goes first (closed by
    // hand, or with its owner) does not leave a timer behind.
    balloon->InsertComponent(new TToolTipTimer(DisplayTime, balloon->Handle()));
    return balloon->Handle();
}

void ShowTooltipMessageA(HWND ToolId, HWND OwnerWindow, unsigned DisplayTime, int IconType, const char* Title,
                         const String& Text, TColor TipColor, TColor TextColor, int Reserved, std::uint16_t X,
                         std::uint16_t Y, std::uint16_t Height) {
    const String title = Title != nullptr ? Cp1256ToString(std::string_view(Title)) : String();
    ShowTooltipMessageA(ToolId, OwnerWindow, DisplayTime, IconType, title, Text, TipColor, TextColor, Reserved, X, Y,
                        Height);
}

HWND ShowTooltipMessage(TWinControl* control, TMessageIconType iconType, const String& title, const String& text) {
    if (control == nullptr) throw EArgumentException(u"ShowTooltipMessage needs a control to point at");
    const TPoint origin = control->ClientOrigin();
    return ShowTooltipMessageA(control->ParentWindow(), control->Handle(), StandardDisplayTime, iconType, title, text,
                               StandardTipColor, StandardTextColor, StandardReserved,
                               static_cast<std::uint16_t>(origin.X), static_cast<std::uint16_t>(origin.Y),
                               static_cast<std::uint16_t>(control->GetHeight()));
}

void ShowTooltipMessage(TWinControl* control, TMessageIconType iconType, const char* title, const String& text) {
    ShowTooltipMessage(control, iconType, title != nullptr ? Cp1256ToString(std::string_view(title)) : String(),
                       text);
}

void CloseTooltipMessage(HWND toolTipHandle) {
    if (auto* balloon = dynamic_cast<TToolTipBalloon*>(FindControl(toolTipHandle))) balloon->Dismiss();
}

}  // namespace zelan::Message_ZEL_UNT
