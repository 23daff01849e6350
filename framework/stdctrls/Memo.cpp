/*
 * Implements the memo's line list and its scroll bars. TMemoStrings keeps no lines of its own:
 * each call splits the memo's current text again with SplitLines and edits it through
 * TCustomMemo::ReplaceText. ReplaceText hands the new text to the edit model and then runs
 * TextChanged. Between LinesUpdating(true) and LinesUpdating(false) it only repaints, and one
 * TextChanged runs at the end. The memo paints its bars over the inherited painting, in strips
 * taken from the edit rectangle, and sends left-button presses on the vertical bar to FThumbDrag,
 * which holds mouse capture from the press until the release.
 */
#include "framework/stdctrls/Memo.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/graphics/Canvas.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/ScrollBox.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TMemoStrings)
ZELAN_IMPLEMENT_CLASS(TCustomMemo)
ZELAN_IMPLEMENT_CLASS(TMemo)

namespace {

constexpr StringView CrLf = u"\r\n";
constexpr int BarSize = TScrollingWinControl::ScrollBarSize;

}  // namespace

// ---- TMemoStrings ---------------------------------------------------------------------

std::vector<TTextLine> TMemoStrings::AllLines() const { return SplitLines(FMemo.GetText()); }

// The split ends with an empty entry after a final break, and that entry is not counted.
// "a\r\nb\r\n" splits into a, b and "" and counts 2; "a\r\nb" counts 2 as well. This relies on
// AllLines never being empty.
int TMemoStrings::Count() const {
    const std::vector<TTextLine> lines = AllLines();
    return static_cast<int>(lines.size()) - (lines.back().Length == 0 ? 1 : 0);
}

// The text is split twice, once for the bounds check through Count and once for the lookup; an
// index outside [0, Count()) goes to IndexError.
TTextLine TMemoStrings::Line(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return AllLines()[static_cast<std::size_t>(index)];
}

String TMemoStrings::Get(int index) const {
    const TTextLine line = Line(index);
    return FMemo.GetText().substr(line.Start, line.Length);
}

// Only the span [Start, Start + Length) is replaced, so the text before and after the line, its
// break included, stays as it was.
void TMemoStrings::Put(int index, const String& s) {
    const TTextLine line = Line(index);
    FMemo.ReplaceText(static_cast<int>(line.Start), static_cast<int>(line.Start + line.Length), s);
}

void TMemoStrings::InsertObject(int index, const String& s, TObject*) {
    const int count = Count();
    if (index < 0 || index > count) IndexError(index);
    // Inserting before an existing line puts s and a CR LF at that line's start: inserting "x" at
    // 1 in "a\r\nb" gives "a\r\nx\r\nb".
    if (index < count) {
        const int at = static_cast<int>(Line(index).Start);
        FMemo.ReplaceText(at, at, s + String(CrLf));
        return;
    }
    // An appended line gets no line break after it: a break at the very end
    // would show an empty line past the text that the caret could reach.
    const String& text = FMemo.GetText();
    const int end = static_cast<int>(text.size());
    // Adding "x" to "a" gives "a\r\nx"; adding it to "a\r\n" or to "" needs no new break and gives
    // "a\r\nx" or "x".
    const bool open = text.empty() || StringView(text).ends_with(CrLf);
    FMemo.ReplaceText(end, end, open ? s : String(CrLf) + s);
}

void TMemoStrings::Delete(int index) {
    const TTextLine line = Line(index);
    const std::vector<TTextLine> lines = AllLines();
    const auto next = static_cast<std::size_t>(index) + 1;
    // The line is last when no entry follows it, or when only the empty entry after a final break
    // follows it. For "a\r\nb\r\n" (entries a, b, "") index 1 is last.
    const bool last = next + 1 >= lines.size() && (next == lines.size() || lines[next].Length == 0);
    if (!last) {
        // A line that is not last goes from its start up to the next line's start, its break
        // included: deleting 0 in "a\r\nb" removes [0, 3) and leaves "b".
        FMemo.ReplaceText(static_cast<int>(line.Start), static_cast<int>(lines[next].Start), StringView());
        return;
    }
    // The last line goes with the break before it, leaving no empty line behind.
    const std::size_t start = index > 0 ? line.Start - CrLf.size() : 0;
    // For "a\r\nb\r\n", deleting index 1 (Start 3) removes [1, 7) and leaves "a". Deleting index 0
    // removes everything.
    FMemo.ReplaceText(static_cast<int>(start), static_cast<int>(FMemo.GetText().size()), StringView());
}

// One replacement over the whole text, so the change is reported once.
void TMemoStrings::Clear() { FMemo.ReplaceText(0, static_cast<int>(FMemo.GetText().size()), StringView()); }

// The batch state goes straight to the memo, which holds back TextChanged until the state is
// turned off.
void TMemoStrings::SetUpdateState(bool updating) { FMemo.LinesUpdating(updating); }

// ---- TCustomMemo ------------------------------------------------------------------------

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(*this)) {
    // Sets up a multi-line edit model with wrapping, keeps the position and sets the size to 185 x
    // 89.
    SetDefaultLines(TEditLines::Multi);
    SetWrapLines(true);
    SetAutoSelect(false);
    SetBounds(GetLeft(), GetTop(), 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

// The edit's shared properties come first. Lines is an object property with a getter only, and the
// defaults match the field initialisers and the constructor.
void TMemo::DefineProperties(TPropertyDefiner<TMemo>& p) {
    DefineEditProperties(p);
    p.Object(u"Lines", &TMemo::GetLines);
    p.Property(u"ScrollBars", &TMemo::GetScrollBars, &TMemo::SetScrollBars).Default(ssNone);
    p.Property(u"WantReturns", &TMemo::GetWantReturns, &TMemo::SetWantReturns).Default(true);
    p.Property(u"WantTabs", &TMemo::GetWantTabs, &TMemo::SetWantTabs).Default(false);
    p.Property(u"WordWrap", &TMemo::GetWordWrap, &TMemo::SetWordWrap).Default(true);
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
    if (FScrollBars == value) return;
    FScrollBars = value;
    // Only a repaint follows. DefaultEditRect and the bar rectangles read FScrollBars each time
    // they are asked.
    Invalidate();
}

void TCustomMemo::ReplaceText(int start, int end, StringView text) {
    String replaced = GetText();
    replaced.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), text);
    // When the model refuses the text or reports no change, the call ends here with neither a
    // repaint nor TextChanged.
    if (!EditModel().SetText(replaced)) return;
    if (FLinesUpdating) {
        FChangedWhileUpdating = true;
        Invalidate();
        return;
    }
    TextChanged();
}

void TCustomMemo::LinesUpdating(bool updating) {
    FLinesUpdating = updating;
    // Leaving the batch runs TextChanged once, and only when some write changed the text during
    // it.
    if (updating || !FChangedWhileUpdating) return;
    FChangedWhileUpdating = false;
    TextChanged();
}

void TCustomMemo::KeyPress(Char& Key) {
    // The inherited handler can run user code. The reference is checked before the fields are read
    // again, in case the memo has gone.
    TControlRef<TCustomMemo> self(this);
    inherited::KeyPress(Key);
    if (self && Key == u'\r' && !FWantReturns) Key = 0;
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
    inherited::WMGetDlgCode(Message);
    // The tab bit is forced either way, so WantTabs decides alone whether Tab is typed or moves
    // the focus.
    if (FWantTabs)
        Message.Result |= DLGC_WANTTAB;
    else
        Message.Result &= ~DLGC_WANTTAB;
    // Without WantReturns the memo stops asking for all keys, so Enter can reach the form's
    // default button.
    if (!FWantReturns) Message.Result &= ~DLGC_WANTALLKEYS;
}

TRect TCustomMemo::DefaultEditRect() const {
    TRect r = inherited::DefaultEditRect();
    // The bars take their room from the formatting rectangle: BarSize from the vertical bar's side
    // and BarSize from the bottom for the horizontal bar.
    if (HasVertBar()) {
        if (UseRightToLeftAlignment())
            r.Left += BarSize;
        else
            r.Right -= BarSize;
    }
    if (HasHorzBar()) r.Bottom -= BarSize;
    return r;
}

TRect TCustomMemo::VertBarRect() const {
    if (!HasVertBar()) return {};
    TRect bar = ClientRect();
    // With a border the bar stays inside it, one pixel in on each side.
    if (GetBorderStyle() != bsNone) InflateRect(bar, -1, -1);
    if (UseRightToLeftAlignment())
        bar.Right = bar.Left + BarSize;
    else
        bar.Left = bar.Right - BarSize;
    // The vertical bar stops above the horizontal one, so the corner square belongs to neither
    // bar.
    if (HasHorzBar()) bar.Bottom -= BarSize;
    return bar;
}

TRect TCustomMemo::HorzBarRect() const {
    if (!HasHorzBar()) return {};
    TRect bar = ClientRect();
    if (GetBorderStyle() != bsNone) InflateRect(bar, -1, -1);
    bar.Top = bar.Bottom - BarSize;
    // The horizontal bar is shortened on the vertical bar's side, leaving the same corner square
    // free.
    if (HasVertBar() && UseRightToLeftAlignment()) bar.Left += BarSize;
    if (HasVertBar() && !UseRightToLeftAlignment()) bar.Right -= BarSize;
    return bar;
}

void TCustomMemo::Paint() {
    inherited::Paint();
    if (FScrollBars == ssNone) return;
    const TScrollState state = ScrollState();
    TCanvas& canvas = *Canvas();
    if (HasVertBar())
        PaintScrollBar(canvas, VertBarRect(), sbVertical, state.TopLine, state.VisibleLines, state.LineCount);
    if (HasHorzBar()) {
        // The horizontal bar counts in pixels. A range of 0 while words wrap leaves it without a
        // thumb.
        const int range = GetWordWrap() ? 0 : state.ContentWidth;
        PaintScrollBar(canvas, HorzBarRect(), sbHorizontal, state.ScrollX, state.ViewWidth, range);
    }
}

void TCustomMemo::WMLButtonDown(TMessage& Message) {
    const TPoint p = LParamToPoint(Message.LParam);
    const TRect bar = VertBarRect();
    // Presses outside the vertical bar, including presses on the horizontal bar, go to the edit.
    if (!PtInRect(bar, p)) return inherited::WMLButtonDown(Message);
    const TScrollState state = ScrollState();
    if (!FThumbDrag.Press(bar, sbVertical, state.TopLine, state.VisibleLines, state.LineCount, p)) {
        const TRect thumb = ScrollThumbRect(bar, sbVertical, state.TopLine, state.VisibleLines, state.LineCount);
        if (!IsRectEmpty(thumb))
            ScrollToLine(state.TopLine + (p.Y < thumb.Top ? -state.VisibleLines : state.VisibleLines));
        return;
    }
    // Capture is taken only when a drag starts, so the moves and the release reach the memo even
    // off its bounds.
    SetMouseCapture(true);
}

void TCustomMemo::WMMouseMove(TMessage& Message) {
    // During a drag each move turns the pointer position into a top line and scrolls there; other
    // moves go to the edit.
    if (!FThumbDrag.Dragging()) return inherited::WMMouseMove(Message);
    const TScrollState state = ScrollState();
    ScrollToLine(
        FThumbDrag.PositionAt(VertBarRect(), sbVertical, state.VisibleLines, state.LineCount, LParamToPoint(Message.LParam)));
}

void TCustomMemo::WMLButtonUp(TMessage& Message) {
    // A release with no drag going on goes to the edit; otherwise the drag ends and capture is let
    // go.
    if (!FThumbDrag.Dragging()) return inherited::WMLButtonUp(Message);
    FThumbDrag.End();
    SetMouseCapture(false);
}

}  // namespace zelan
