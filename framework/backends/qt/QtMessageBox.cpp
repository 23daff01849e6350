/*
 * Builds and runs the modal message box as a bare QWindow painted through TQtCanvas. The MB_ flags
 * decide the buttons (low four bits), the icon (next four bits) and right-to-left reading; the
 * constructor lays out all rectangles once, mirroring them for right-to-left, and Run centres the
 * fixed-size window, shows it and spins a local QEventLoop until Finish records a button id and
 * quits it. Keyboard and mouse handlers only move FFocused or call Finish, and Paint redraws the
 * whole box from the stored rectangles and FFocused through a QBackingStore.
 */
#include "framework/backends/qt/QtMessageBox.h"

#include <QBackingStore>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <vector>

#include "framework/backends/qt/QtCanvas.h"
#include "framework/backends/qt/QtConvert.h"

namespace zelan {
namespace {

// Pixel metrics: Margin surrounds the content, Gap separates icon from text and text from buttons,
// and TextWidthLimit is the wrap width.
constexpr int Margin = 16;
constexpr int IconSize = 32;
constexpr int Gap = 12;
constexpr int TextWidthLimit = 360;
constexpr int ButtonWidth = 80;
constexpr int ButtonHeight = 26;
constexpr int ButtonGap = 8;
// The low four bits of the flags select the button set, the next four the icon.
constexpr UINT ButtonMask = 0x0F;
constexpr UINT IconMask = 0xF0;

// Id is the IDxxx value Run returns when the button is chosen; Caption views a string literal with
// static storage.
struct TButtonSpec {
    int Id;
    StringView Caption;
};

// The buttons of a box, captioned in English, or in Persian in a
// right-to-left reading box (MB_RTLREADING).
std::vector<TButtonSpec> ButtonsOf(UINT flags) {
    const bool persian = (flags & MB_RTLREADING) != 0;
    // Each spec is built with both captions and keeps one, so the set chosen below is already in
    // the box's language.
    auto button = [persian](int id, StringView english, StringView farsi) {
        return TButtonSpec{id, persian ? farsi : english};
    };
    const TButtonSpec ok = button(IDOK, u"OK", u"\u062A\u0623\u06CC\u06CC\u062F");  // تأیید
    const TButtonSpec cancel = button(IDCANCEL, u"Cancel", u"\u0644\u063A\u0648");       // لغو
    const TButtonSpec abort = button(IDABORT, u"Abort", u"\u0627\u0646\u0635\u0631\u0627\u0641");  // انصراف
    const TButtonSpec retry =
        button(IDRETRY, u"Retry", u"\u062A\u0644\u0627\u0634 \u0645\u062C\u062F\u062F");  // تلاش مجدد
    const TButtonSpec ignore = button(IDIGNORE, u"Ignore",
                                      u"\u0646\u0627\u062F\u06CC\u062F\u0647 \u06AF\u0631\u0641\u062A\u0646");  // نادیده گرفتن
    const TButtonSpec yes = button(IDYES, u"Yes", u"\u0628\u0644\u0647");  // بله
    const TButtonSpec no = button(IDNO, u"No", u"\u062E\u06CC\u0631");     // خیر
    // Any low value without a case, MB_OK included, gives a single OK button.
    switch (flags & ButtonMask) {
        case MB_OKCANCEL: return {ok, cancel};
        case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
        case MB_YESNOCANCEL: return {yes, no, cancel};
        case MB_YESNO: return {yes, no};
        case MB_RETRYCANCEL: return {retry, cancel};
        default: return {ok};
    }
}

// The icon's colour and symbol; nothing for a box without one.
struct TIconSpec {
    TColor Color;
    StringView Symbol;
};

// Icon bits without a case, 0 included, give no icon, and Arrange then reserves no space for one.
std::optional<TIconSpec> IconOf(UINT flags) {
    switch (flags & IconMask) {
        case MB_ICONHAND: return TIconSpec{RGB(0xC4, 0x2B, 0x1C), u"\u00D7"};
        case MB_ICONQUESTION: return TIconSpec{RGB(0x1F, 0x5F, 0xBF), u"?"};
        case MB_ICONEXCLAMATION: return TIconSpec{RGB(0xE8, 0xA1, 0x00), u"!"};
        case MB_ICONASTERISK: return TIconSpec{RGB(0x1F, 0x5F, 0xBF), u"i"};
        default: return std::nullopt;
    }
}

class TMessageBoxWindow final : public QWindow {
public:
    // FFont is sized before Arrange, which measures the text with it; the negative height gives a
    // 12-pixel font.
    TMessageBoxWindow(TQtTextLayout& layout, const String& text, const String& caption, UINT flags)
        : FLayout(layout), FText(text), FFlags(flags), FButtons(ButtonsOf(flags)), FIcon(IconOf(flags)),
          FStore(this) {
        FFont.SetHeight(-12);
        setTitle(ToQString(caption));
        // The fixed-size hint asks for a non-resizable frame; Run also pins the minimum and
        // maximum size to FSize.
        setFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        // Application modality blocks every other window while FLoop runs.
        setModality(Qt::ApplicationModal);
        Arrange();
    }

    int Run() {
        // QPointer turns null if the owner window is destroyed while the box is open, so the later
        // requestActivate is then skipped.
        QPointer<QWindow> owner = QGuiApplication::focusWindow();
        if (owner != nullptr) setTransientParent(owner);
        // Centred over the owner's geometry, or over the primary screen when no window has focus.
        QRect area = owner != nullptr ? owner->geometry() : QGuiApplication::primaryScreen()->geometry();
        QRect box(QPoint(0, 0), FSize);
        box.moveCenter(area.center());
        setGeometry(box);
        setMinimumSize(FSize);
        setMaximumSize(FSize);
        show();
        requestActivate();
        // Blocks here, handling events, until Finish quits the loop.
        FLoop.exec();
        hide();
        // The window the box opened over is active again, as after the
        // classic box, also where no window manager hands the activation back.
        if (owner != nullptr) owner->requestActivate();
        return FResult;
    }

protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            // requestUpdate calls from focus and press changes arrive here and repaint the whole
            // box.
            case QEvent::UpdateRequest: Paint(); return true;
            case QEvent::Close:
                // The close is refused; Escape either finishes the box or leaves it open, exactly
                // as the Esc key would.
                event->ignore();
                Escape();
                return true;
            default: return QWindow::event(event);
        }
    }
    void exposeEvent(QExposeEvent*) override {
        if (isExposed()) Paint();
    }
    // Keeps the backing store the size of the window; Paint checks again in case no resize arrived
    // first.
    void resizeEvent(QResizeEvent*) override { FStore.resize(size()); }

    void keyPressEvent(QKeyEvent* event) override {
        const int count = static_cast<int>(FButtons.size());
        // Buttons are mirrored in right-to-left boxes, so Right moves toward earlier buttons
        // there.
        const bool rtl = RightToLeft();
        switch (event->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Down: MoveFocus(1); break;
            case Qt::Key_Backtab:
            // Stepping by count - 1 is a step back modulo count: with three buttons and the first
            // focused, Up gives (0 + 2) % 3 = 2, the last.
            case Qt::Key_Up: MoveFocus(count - 1); break;
            case Qt::Key_Right: MoveFocus(rtl ? count - 1 : 1); break;
            case Qt::Key_Left: MoveFocus(rtl ? 1 : count - 1); break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            // Enter and Space choose the focused button; FFocused starts at 0, the first button.
            case Qt::Key_Space: Finish(FButtons[FFocused].Id); break;
            case Qt::Key_Escape: Escape(); break;
            default: break;
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press on a button focuses it at once; a press elsewhere sets FPressed to -1.
        FPressed = ButtonAt(event->position().toPoint());
        if (FPressed >= 0) {
            FFocused = FPressed;
            requestUpdate();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        int released = ButtonAt(event->position().toPoint());
        // Only a release over the button that was pressed chooses it, so dragging off a button
        // drops the click.
        if (released >= 0 && released == FPressed) Finish(FButtons[released].Id);
        FPressed = -1;
    }

private:
    bool RightToLeft() const { return (FFlags & MB_RTLREADING) != 0; }

    TTextFormat TextFormat() const {
        // Word-wrapped with '&' shown literally; right-to-left reading also forces right alignment
        // even without MB_RIGHT.
        TTextFormat format = DT_WORDBREAK | DT_NOPREFIX;
        if (RightToLeft()) format |= DT_RTLREADING;
        if (RightToLeft() || (FFlags & MB_RIGHT) != 0) format |= DT_RIGHT;
        return format;
    }

    // Places icon, text and buttons; mirrored for right-to-left reading.
    void Arrange() {
        // A zero-size canvas serves only to measure with the box's font and text layout.
        TQtCanvas measure(TSize{0, 0}, FLayout);
        measure.SetFont(&FFont);
        TRect text{0, 0, TextWidthLimit, 0};
        // DT_CALCRECT grows text to the wrapped size within TextWidthLimit instead of drawing.
        measure.DrawText(FText, text, TextFormat() | DT_CALCRECT);
        const int iconSpace = FIcon ? IconSize + Gap : 0;
        // Two buttons: 2 * (80 + 8) - 8 = 168 pixels, the trailing gap removed.
        const int buttonsWidth = static_cast<int>(FButtons.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
        const int contentWidth = std::max(iconSpace + text.Width(), buttonsWidth);
        const int contentHeight = std::max(FIcon ? IconSize : 0, text.Height());
        // Text 300 by 40 with an icon: content width max(44 + 300, 168) = 344, so the box is 376
        // wide and 16 + 40 + 12 + 26 + 16 = 110 high.
        FSize = QSize(contentWidth + 2 * Margin, Margin + contentHeight + Gap + ButtonHeight + Margin);

        FIconRect = Bounds(Margin, Margin, IconSize, IconSize);
        FTextRect = Bounds(Margin + iconSpace, Margin, contentWidth - iconSpace, text.Height());
        FButtonRects.clear();
        // Buttons are right-aligned: in that 376-wide box two buttons start at x = 376 - 16 - 168
        // = 192 and 280, at y = 110 - 16 - 26 = 68.
        int x = FSize.width() - Margin - buttonsWidth;
        const int y = FSize.height() - Margin - ButtonHeight;
        for (std::size_t i = 0; i < FButtons.size(); ++i, x += ButtonWidth + ButtonGap)
            FButtonRects.push_back(Bounds(x, y, ButtonWidth, ButtonHeight));
        if (RightToLeft()) Mirror();
    }

    void Mirror() {
        const int width = FSize.width();
        // Reflects about the window's width and swaps the edges: an icon at 16..48 in a 376-wide
        // box moves to 328..360.
        auto mirror = [width](TRect& r) { r = TRect{width - r.Right, r.Top, width - r.Left, r.Bottom}; };
        mirror(FIconRect);
        mirror(FTextRect);
        for (TRect& r : FButtonRects) mirror(r);
    }

    // Returns an index into FButtons, or -1 for no button, the value FPressed uses for none.
    int ButtonAt(QPoint p) const {
        for (std::size_t i = 0; i < FButtonRects.size(); ++i)
            if (FButtonRects[i].Contains(TPoint{p.x(), p.y()})) return static_cast<int>(i);
        return -1;
    }

    void MoveFocus(int step) {
        // Step is 1 or count - 1, never negative, and ButtonsOf always gives at least one button,
        // so FFocused stays within 0..count-1.
        FFocused = (FFocused + step) % static_cast<int>(FButtons.size());
        requestUpdate();
    }

    void Escape() {
        // A Cancel button anywhere wins; otherwise only a lone OK box answers IDOK, and Yes/No or
        // Abort/Retry/Ignore boxes stay open.
        for (const TButtonSpec& button : FButtons)
            if (button.Id == IDCANCEL) return Finish(IDCANCEL);
        if (FButtons.size() == 1 && FButtons[0].Id == IDOK) Finish(IDOK);
    }

    void Finish(int id) {
        FResult = id;
        // Quitting makes FLoop.exec in Run return, which hides the box and returns FResult.
        FLoop.quit();
    }

    void Paint() {
        // An unexposed window is not painted; exposeEvent repaints once it shows.
        if (!isExposed()) return;
        QRect all(QPoint(0, 0), size());
        if (FStore.size() != size()) FStore.resize(size());
        FStore.beginPaint(all);
        {
            // The canvas lives only in this block, so it is gone before endPaint finishes the
            // frame.
            TQtCanvas canvas(FStore.paintDevice(), TSize{width(), height()}, FLayout);
            PaintContent(canvas);
        }
        FStore.endPaint();
        FStore.flush(all);
    }

    void PaintContent(TCanvas& canvas) {
        // Each paint redraws everything, starting from the face colour over the whole box.
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect(TRect{0, 0, width(), height()});
        canvas.SetFont(&FFont);
        if (FIcon) PaintIcon(canvas);
        canvas.Brush()->SetStyle(bsClear);
        // DrawText takes the rectangle by reference; the copy keeps FTextRect unchanged.
        TRect text = FTextRect;
        canvas.DrawText(FText, text, TextFormat());
        for (std::size_t i = 0; i < FButtons.size(); ++i) PaintButton(canvas, i);
    }

    void PaintIcon(TCanvas& canvas) {
        canvas.Pen()->SetStyle(psClear);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FIcon->Color);
        canvas.Ellipse(FIconRect);
        TFont symbol;
        // The symbol font copies the box font and changes only size, weight and colour.
        symbol.Assign(&FFont);
        symbol.SetHeight(-20);
        symbol.SetStyle(TFontStyles{fsBold});
        symbol.SetColor(clWhite);
        canvas.SetFont(&symbol);
        canvas.Brush()->SetStyle(bsClear);
        TRect r = FIconRect;
        canvas.DrawText(FIcon->Symbol, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        // Font and pen are restored so the text and buttons after the icon paint as before.
        canvas.SetFont(&FFont);
        canvas.Pen()->SetStyle(psSolid);
    }

    void PaintButton(TCanvas& canvas, std::size_t index) {
        const bool focused = static_cast<int>(index) == FFocused;
        TRect r = FButtonRects[index];
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clWindow);
        canvas.Pen()->SetColor(focused ? clHighlight : clGray);
        // The focused button gets a 2-pixel highlight border; the width returns to 1 before the
        // caption is drawn.
        canvas.Pen()->SetWidth(focused ? 2 : 1);
        canvas.Rectangle(r);
        canvas.Pen()->SetWidth(1);
        canvas.Brush()->SetStyle(bsClear);
        canvas.DrawText(FButtons[index].Caption, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        // The focus rectangle sits 4 pixels inside the border on every side.
        if (focused) canvas.DrawFocusRect(Inflated(r, -4, -4));
    }

    TQtTextLayout& FLayout;
    String FText;
    UINT FFlags;
    std::vector<TButtonSpec> FButtons;
    std::optional<TIconSpec> FIcon;
    TFont FFont;
    QBackingStore FStore;
    QEventLoop FLoop;
    QSize FSize;
    TRect FIconRect;
    TRect FTextRect;
    std::vector<TRect> FButtonRects;
    // Index into FButtons of the button Enter or Space chooses.
    int FFocused = 0;
    // Index of the button under the last mouse press, or -1.
    int FPressed = -1;
    int FResult = 0;
};

}  // namespace

std::vector<String> MessageBoxButtonCaptions(UINT flags) {
    std::vector<String> captions;
    // Built from the same ButtonsOf as the box, so order and language match what the box shows.
    for (const TButtonSpec& button : ButtonsOf(flags)) captions.emplace_back(button.Caption);
    return captions;
}

int RunQtMessageBox(TQtTextLayout& layout, const String& text, const String& caption, UINT flags) {
    // The window lives on the stack and is destroyed after Run returns with the box hidden.
    TMessageBoxWindow box(layout, text, caption, flags);
    return box.Run();
}

}  // namespace zelan
