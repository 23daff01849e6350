#include "framework/stdctrls/EditModel.h"

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

bool IsBreak(Char c) { return c == u'\r' || c == u'\n'; }

// Surrogate halves are never spaces: a word may hold any supplementary character.
bool IsSpace(Char c) { return !U16_IS_SURROGATE(c) && u_isUWhiteSpace(c); }

bool IsCrLf(StringView text, std::size_t at) { return at + 1 < text.size() && text[at] == u'\r' && text[at + 1] == u'\n'; }

// Text as the model inserts it: one line, or every break as CR LF.
String NormaliseBreaks(StringView text, TEditLines lines) {
    if (lines == TEditLines::Single) {
        std::size_t end = 0;
        while (end < text.size() && !IsBreak(text[end])) ++end;
        return String(text.substr(0, end));
    }
    String result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsBreak(text[i])) {
            result += text[i];
            continue;
        }
        result += u"\r\n";
        if (IsCrLf(text, i)) ++i;
    }
    return result;
}

// The longest start of `text` at most `room` units long that ends at a caret
// stop and not between CR and LF.
std::size_t FittingLength(StringView text, std::size_t room) {
    if (room >= text.size()) return text.size();
    std::size_t cut = room;
    while (cut > 0 && !IsCaretStop(text, cut)) --cut;
    if (cut > 0 && IsCrLf(text, cut - 1)) --cut;
    return cut;
}

}  // namespace

TEditKeyCommand EditCommandForKey(Word key, TShiftState shift, TEditLines lines, TReadingDirection direction) {
    using enum TEditCommand;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool withShift = shift.Contains(ssShift);
    if (shift.Contains(ssAlt)) return {};
    const TSelectionMode mode = withShift ? TSelectionMode::Extend : TSelectionMode::Collapse;
    const bool multi = lines == TEditLines::Multi;
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT: {
            const bool backward = (key == VK_LEFT) == (direction == TReadingDirection::LeftToRight);
            if (ctrl) return {backward ? MoveWordBackward : MoveWordForward, mode};
            return {backward ? MoveCharBackward : MoveCharForward, mode};
        }
        case VK_HOME:
            return {ctrl ? MoveTextStart : MoveLineStart, mode};
        case VK_END:
            return {ctrl ? MoveTextEnd : MoveLineEnd, mode};
        case VK_UP:
            return multi ? TEditKeyCommand{MoveLineUp, mode} : TEditKeyCommand{};
        case VK_DOWN:
            return multi ? TEditKeyCommand{MoveLineDown, mode} : TEditKeyCommand{};
        case VK_PRIOR:
            return multi ? TEditKeyCommand{MovePageUp, mode} : TEditKeyCommand{};
        case VK_NEXT:
            return multi ? TEditKeyCommand{MovePageDown, mode} : TEditKeyCommand{};
        case VK_DELETE:
            return {withShift && !ctrl ? Cut : DeleteForward};
        case VK_INSERT:
            if (ctrl) return {Copy};
            return withShift ? TEditKeyCommand{Paste} : TEditKeyCommand{};
        default:
            break;
    }
    if (!ctrl) return {};
    switch (key) {
        case 'A':
            return {SelectAll};
        case 'C':
            return {Copy};
        case 'X':
            return {Cut};
        case 'V':
            return {Paste};
        default:
            return {};
    }
}

bool TEditModel::SetText(StringView text) {
    if (FText == text) return false;
    FText.assign(text);
    ++FRevision;
    FCaret = FAnchor = 0;
    return true;
}

bool TEditModel::ReplaceText(int start, int end, StringView text) {
    start = Clamp(start);
    end = std::max(start, Clamp(end));
    const auto at = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    if (StringView(FText).substr(at, count) == text) return false;
    FText.replace(at, count, text);
    ++FRevision;
    FCaret = FAnchor = 0;
    return true;
}

int TEditModel::Clamp(int pos) const {
    if (pos < 0) return 0;
    return pos > Length() ? Length() : pos;
}

void TEditModel::Select(int anchor, int caret) {
    FAnchor = Clamp(anchor);
    FCaret = Clamp(caret);
}

void TEditModel::SetSelLength(int length) {
    const int start = SelStart();
    Select(start, start + length);
}

void TEditModel::MoveTo(int pos, TSelectionMode mode) {
    FCaret = Clamp(pos);
    if (mode == TSelectionMode::Collapse) FAnchor = FCaret;
}

int TEditModel::NextStop(int pos) const {
    if (pos >= Length()) return Length();
    std::size_t p = static_cast<std::size_t>(pos < 0 ? 0 : pos);
    p += IsCrLf(FText, p) ? 2 : 1;
    while (p < FText.size() && !IsCaretStop(FText, p)) ++p;
    return static_cast<int>(p);
}

int TEditModel::PrevStop(int pos) const {
    if (pos <= 0) return 0;
    std::size_t p = static_cast<std::size_t>(Clamp(pos)) - 1;
    if (p > 0 && IsCrLf(FText, p - 1)) --p;
    while (p > 0 && !IsCaretStop(FText, p)) --p;
    return static_cast<int>(p);
}

int TEditModel::PrevCodePoint(int pos) const {
    if (pos <= 0) return 0;
    std::size_t p = static_cast<std::size_t>(Clamp(pos)) - 1;
    if (p > 0 && (IsCrLf(FText, p - 1) || (U16_IS_TRAIL(FText[p]) && U16_IS_LEAD(FText[p - 1])))) --p;
    return static_cast<int>(p);
}

int TEditModel::PrevWordStart(int pos) const {
    std::size_t p = static_cast<std::size_t>(Clamp(pos));
    while (p > 0 && IsSpace(FText[p - 1])) --p;
    while (p > 0 && !IsSpace(FText[p - 1])) --p;
    return static_cast<int>(p);
}

int TEditModel::NextWordStart(int pos) const {
    std::size_t p = static_cast<std::size_t>(Clamp(pos));
    while (p < FText.size() && !IsSpace(FText[p])) ++p;
    while (p < FText.size() && IsSpace(FText[p])) ++p;
    while (p < FText.size() && !IsCaretStop(FText, p)) ++p;
    return static_cast<int>(p);
}

TTextLine TEditModel::LineAt(int pos) const {
    if (FLines == TEditLines::Single) return TTextLine{0, FText.size()};
    std::size_t start = static_cast<std::size_t>(Clamp(pos));
    while (start > 0 && !IsBreak(FText[start - 1])) --start;
    std::size_t end = start;
    while (end < FText.size() && !IsBreak(FText[end])) ++end;
    return TTextLine{start, end - start};
}

TEditResult TEditModel::Replace(int start, int end, StringView text) {
    const auto at = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    TEditResult result;
    result.Changed = StringView(FText).substr(at, count) != text;
    if (result.Changed) {
        FText.replace(at, count, text);
        ++FRevision;
    }
    FCaret = FAnchor = start + static_cast<int>(text.size());
    return result;
}

TEditResult TEditModel::DeleteRange(int start, int end) {
    if (FReadOnly) return TEditResult{false, true};
    if (start == end) return {};
    return Replace(start, end, StringView());
}

TEditResult TEditModel::DeleteSelection() { return DeleteRange(SelStart(), SelEnd()); }

TEditResult TEditModel::Insert(StringView text) {
    if (FReadOnly) return TEditResult{false, true};
    String inserted = NormaliseBreaks(text, FLines);
    bool refused = false;
    if (FMaxLength > 0) {
        const int kept = Length() - SelLength();
        const std::size_t room = kept >= FMaxLength ? 0 : static_cast<std::size_t>(FMaxLength - kept);
        const std::size_t fits = FittingLength(inserted, room);
        if (fits < inserted.size()) {
            refused = true;
            if (fits == 0) return TEditResult{false, true};
            inserted.resize(fits);
        }
    }
    TEditResult result = Replace(SelStart(), SelEnd(), inserted);
    result.Refused = refused;
    return result;
}

TEditResult TEditModel::Move(TEditCommand command, TSelectionMode mode) {
    using enum TEditCommand;
    const bool collapseSelection = mode == TSelectionMode::Collapse && HasSelection();
    switch (command) {
        case MoveCharBackward:
            MoveTo(collapseSelection ? SelStart() : PrevStop(FCaret), mode);
            break;
        case MoveCharForward:
            MoveTo(collapseSelection ? SelEnd() : NextStop(FCaret), mode);
            break;
        case MoveWordBackward:
            MoveTo(PrevWordStart(FCaret), mode);
            break;
        case MoveWordForward:
            MoveTo(NextWordStart(FCaret), mode);
            break;
        case MoveLineStart:
            MoveTo(static_cast<int>(LineAt(FCaret).Start), mode);
            break;
        case MoveLineEnd: {
            const TTextLine line = LineAt(FCaret);
            MoveTo(static_cast<int>(line.Start + line.Length), mode);
            break;
        }
        case MoveTextStart:
            MoveTo(0, mode);
            break;
        case MoveTextEnd:
            MoveTo(Length(), mode);
            break;
        default:
            break;
    }
    return {};
}

TEditResult TEditModel::Execute(TEditCommand command, TSelectionMode mode) {
    using enum TEditCommand;
    switch (command) {
        case DeleteBackward:
            if (HasSelection()) return DeleteSelection();
            return DeleteRange(PrevCodePoint(FCaret), FCaret);
        case DeleteForward:
            if (HasSelection()) return DeleteSelection();
            return DeleteRange(FCaret, NextStop(FCaret));
        case TEditCommand::SelectAll:
            this->SelectAll();
            return {};
        default:
            return Move(command, mode);
    }
}

}  // namespace zelan
