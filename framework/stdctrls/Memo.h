#pragma once
// The memo: a multi-line edit (Edit.h) whose text is also offered as a list
// of lines, Lines. Enter breaks the line unless WantReturns is off (then
// Enter goes to the form, for its default button); Tab is typed only with
// WantTabs (else it moves the focus). Up and Down move between the lines as
// laid out (wrapped lines included), keeping the caret's x; Page Up and Page
// Down move by the lines in view; the caret's line is always scrolled into
// view, and the wheel scrolls three lines a notch.
//
// Lines are the text's hard lines (split at CR LF, CR or LF); a break at the
// very end starts no further line. Writing through Lines edits the text as
// code does (no MaxLength, read-only or not) and runs Change once per write,
// or once for a whole BeginUpdate / EndUpdate batch. Adding a line after a
// last line without a break adds the break first; inserted lines end with
// CR LF.

#include <cstdint>
#include <memory>

#include "framework/classes/Strings.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/Edit.h"

namespace zelan {

ZELAN_ENUM(TScrollStyle, std::uint8_t, ssNone, ssHorizontal, ssVertical, ssBoth)

class TCustomMemo;

// The lines of a memo, read from and written into its text.
class TMemoStrings : public TStrings {
    ZELAN_CLASS(TMemoStrings, TStrings)

public:
    explicit TMemoStrings(TCustomMemo& memo) : FMemo(memo) {}

    int Count() const override;
    void Put(int index, const String& s) override;
    // Memo lines carry no objects.
    void PutObject(int index, TObject* object) override {}
    void InsertObject(int index, const String& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

protected:
    String Get(int index) const override;
    TObject* GetObject(int index) const override { return nullptr; }
    void SetUpdateState(bool updating) override;

private:
    // The hard lines of the text, the empty one after a final break included.
    std::vector<TTextLine> AllLines() const;
    TTextLine Line(int index) const;

    TCustomMemo& FMemo;
};

class TCustomMemo : public TCustomEdit {
    ZELAN_COMPONENT(TCustomMemo, TCustomEdit)

public:
    // 185 x 89, word wrap, WantReturns, no scroll bars, AutoSelect off.
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TStrings* GetLines() const { return FLines.get(); }
    // Copies the lines of `value` into the text.
    void SetLines(TStrings* value) { FLines->Assign(value); }
    bool GetWantReturns() const { return FWantReturns; }
    void SetWantReturns(bool value) { FWantReturns = value; }
    bool GetWantTabs() const { return FWantTabs; }
    void SetWantTabs(bool value) { FWantTabs = value; }
    // Long lines break at spaces to fit the width; without it they scroll
    // sideways.
    bool GetWordWrap() const { return GetWrapLines(); }
    void SetWordWrap(bool value) { SetWrapLines(value); }
    // The bars take their room from the formatting rectangle. The vertical
    // one lies at the right edge, or at the left in right-to-left
    // alignment; the horizontal one shows no thumb while words wrap. The
    // mouse drags the vertical bar's thumb, the lines following it, and a
    // press beside the thumb pages towards the press.
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);

protected:
    friend class TMemoStrings;

    // Enter becomes no key without WantReturns.
    void KeyPress(Char& Key) override;
    void WMGetDlgCode(TMessage& Message) override;
    TRect DefaultEditRect() const override;
    void Paint() override;
    // Presses on the vertical bar, and the moves and the release that
    // follow, are the bar's.
    void WMLButtonDown(TMessage& Message) override;
    void WMMouseMove(TMessage& Message) override;
    void WMLButtonUp(TMessage& Message) override;

private:
    bool HasVertBar() const { return FScrollBars == ssVertical || FScrollBars == ssBoth; }
    bool HasHorzBar() const { return FScrollBars == ssHorizontal || FScrollBars == ssBoth; }
    // Replaces [start, end) of the text as code does.
    void ReplaceText(int start, int end, StringView text);
    void LinesUpdating(bool updating);
    // Where the bars lie (client coordinates); empty when not shown.
    TRect VertBarRect() const;
    TRect HorzBarRect() const;

    std::unique_ptr<TMemoStrings> FLines;
    TThumbDrag FThumbDrag;
    bool FWantReturns = true;
    bool FWantTabs = false;
    TScrollStyle FScrollBars = ssNone;
    bool FLinesUpdating = false;
    bool FChangedWhileUpdating = false;
};

class TMemo : public TCustomMemo {
    ZELAN_COMPONENT(TMemo, TCustomMemo)

public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
    static void DefineProperties(TPropertyDefiner<TMemo>& p);
};

}  // namespace zelan
