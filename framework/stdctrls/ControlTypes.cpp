/*
 * Helpers shared by the standard controls: they mirror an alignment or a set of DrawText flags for
 * a control whose BiDi mode is right to left, map a bevel cut to its two outline colours, paint
 * stepped 3D frames ring by ring, and set up a canvas for drawing a caption.
 */
#include "framework/stdctrls/ControlTypes.h"

namespace zelan {

TAlignment MirroredAlignment(TAlignment value) {
    switch (value) {
        case taLeftJustify: return taRightJustify;
        case taRightJustify: return taLeftJustify;
        case taCenter: return taCenter;
    }
    // A value outside the three enumerators comes back unchanged.
    return value;
}

TAlignment EffectiveAlignment(const TControl& control, TAlignment value) {
    return control.UseRightToLeftAlignment() ? MirroredAlignment(value) : value;
}

TTextFormat AlignmentToFlags(TAlignment value) {
    switch (value) {
        case taLeftJustify: return DT_LEFT;
        case taRightJustify: return DT_RIGHT;
        case taCenter: return DT_CENTER;
    }
    // Any value outside the three enumerators falls back to DT_LEFT.
    return DT_LEFT;
}

TTextFormat DrawTextBiDiModeFlags(const TControl& control, TTextFormat flags) {
    // Centred text is left as it is, since mirroring does not move it. For example, DT_RIGHT |
    // DT_VCENTER under right-to-left alignment becomes DT_VCENTER, which reads as left.
    if (control.UseRightToLeftAlignment() && !(flags & DT_CENTER)) {
        // DT_LEFT is 0: a flag without DT_RIGHT means left.
        if (flags & DT_RIGHT)
            flags &= ~DT_RIGHT;
        else
            flags |= DT_RIGHT;
    }
    // Reading direction is checked apart from alignment, so a control may have either one without
    // the other.
    if (control.UseRightToLeftReading()) flags |= DT_RTLREADING;
    return flags;
}

TBevelColors BevelColors(TBevelCut cut, TColor face) {
    switch (cut) {
        case bvNone: return {};
        case bvLowered: return {clBtnShadow, clBtnHighlight};
        case bvRaised: return {clBtnHighlight, clBtnShadow};
        // bvSpace draws both edges in the face colour, so the ring takes up room but looks flat.
        case bvSpace: return {face, face};
    }
    return {};
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
    // The loop stops as soon as the rectangle is empty, so a width wider than half the rectangle
    // draws fewer rings and shrinks `rect` by less than `width`.
    for (int i = 0; i < width && !IsRectEmpty(rect); ++i) {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(topLeft);
        canvas.FillRect(TRect{rect.Left, rect.Top, rect.Right, rect.Top + 1});
        canvas.FillRect(TRect{rect.Left, rect.Top, rect.Left + 1, rect.Bottom});
        canvas.Brush()->SetColor(bottomRight);
        // The bottom-right colour owns the far corners, as a lit bevel shows.
        canvas.FillRect(TRect{rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
        canvas.FillRect(TRect{rect.Right - 1, rect.Top, rect.Right, rect.Bottom});
        // Each ring moves one pixel inward. For example, rect 0,0,10,10 with width 2 draws rings
        // along 0..9 and 1..8 and leaves 2,2,8,8.
        InflateRect(rect, -1, -1);
    }
}

void PrepareCaption(TCanvas& canvas, const TControl& control) {
    canvas.SetFont(control.GetFont());
    // The grey is set after SetFont so that it replaces the font's own colour.
    if (!control.GetEnabled()) canvas.Font()->SetColor(clGrayText);
    canvas.Brush()->SetStyle(bsClear);
}

}  // namespace zelan
