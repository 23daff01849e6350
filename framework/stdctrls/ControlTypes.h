#pragma once
// What the standard controls share beyond the controls tree: the
// enumerations of text alignment, borders and bevels that several controls
// publish, and the small painting rules built on them (alignment mirrored for
// right-to-left users, the two-colour 3D frame of bevels).

#include <cstdint>

#include "framework/classes/Enums.h"
#include "framework/graphics/Canvas.h"
#include "framework/ui/Forms.h"

namespace zelan {

// Horizontal placement of text in its box. A control with right-to-left
// alignment mirrors it (taLeftJustify then lies at the right edge); a check
// box or radio button reads it as the side its caption takes.
ZELAN_ENUM(TAlignment, std::uint8_t, taLeftJustify, taRightJustify, taCenter)
// Vertical placement of a caption (panels).
ZELAN_ENUM(TVerticalAlignment, std::uint8_t, taAlignTop, taAlignBottom, taVerticalCenter)
// Vertical placement of a label's text.
ZELAN_ENUM(TTextLayout, std::uint8_t, tlTop, tlCenter, tlBottom)
// One ring of a panel's frame: none, sunk, raised, or a flat gap.
ZELAN_ENUM(TBevelCut, std::uint8_t, bvNone, bvLowered, bvRaised, bvSpace)

// A control's own border: bsNone or bsSingle. It shares the form's border
// enumeration, as the names are the same; the other values count as bsSingle.
using TBorderStyle = TFormBorderStyle;

// taLeftJustify and taRightJustify swapped; taCenter unchanged.
TAlignment MirroredAlignment(TAlignment value);
// `value` as `control` shows it: mirrored when its alignment is right to left.
TAlignment EffectiveAlignment(const TControl& control, TAlignment value);
// The DT_LEFT / DT_RIGHT / DT_CENTER flag of an alignment (not mirrored).
TTextFormat AlignmentToFlags(TAlignment value);
// Mirrors the DT_LEFT / DT_RIGHT part of `flags` when `control`'s alignment
// is right to left, and adds DT_RTLREADING when its text reads right to left.
TTextFormat DrawTextBiDiModeFlags(const TControl& control, TTextFormat flags);

// The outline colours of a bevel: top and left, bottom and right. bvNone
// gives none (both clNone).
struct TBevelColors {
    TColor TopLeft = clNone;
    TColor BottomRight = clNone;
};
TBevelColors BevelColors(TBevelCut cut, TColor face);

// Draws `width` one-pixel rings inside `rect`, top and left edges in
// `topLeft`, bottom and right edges in `bottomRight`, and shrinks `rect` by
// `width` on every side. The canvas's brush is left changed.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);

// Makes `canvas` ready for a control's caption: the control's font (in
// clGrayText while the control is disabled) and a clear brush, so the text
// lies on what is painted already.
void PrepareCaption(TCanvas& canvas, const TControl& control);

// Stores `value` in `field`; true when that changed it. Setters that repaint
// or relayout only on a real change start with it.
template <class T>
bool UpdateField(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

// Sets a flag for the life of the guard, so a change a control makes to
// itself does not run the same adjustment again from inside it.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagGuard() { FFlag = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& FFlag;
};

}  // namespace zelan
