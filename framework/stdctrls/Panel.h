#pragma once
// The panel: a container with an optional frame and a caption.
//
// From the outside in, the frame is: the border (one pixel with bsSingle),
// the outer bevel, BorderWidth pixels of the panel's colour, the inner
// bevel; each bevel BevelWidth pixels wide when it is not bvNone. Children
// are aligned inside the frame (and inside Padding). The caption is one line
// placed by Alignment and VerticalAlignment in the area inside the frame,
// mirrored for right-to-left alignment.

#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TCustomPanel : public TCustomControl {
    ZELAN_COMPONENT(TCustomPanel, TCustomControl)

public:
    // 185 x 41, colour clBtnFace, raised outer bevel, caption centred,
    // parent background on.
    explicit TCustomPanel(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TCustomPanel>& p);

    const String& GetCaption() const { return GetText(); }
    void SetCaption(const String& value) { SetText(value); }
    bool GetShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool value);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment value);

    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    // Negative widths are stored as 0.
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    // bsNone or bsSingle; any other value is stored as bsSingle.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

    // While on, the panel paints no background of its own (its frame and
    // caption only), so the parent shows through (csParentBackground).
    bool GetParentBackground() const { return ControlStyle().Contains(csParentBackground); }
    void SetParentBackground(bool value);

    // The width of the frame on each side.
    int FrameWidth() const;

protected:
    void AdjustClientRect(TRect& Rect) const override;
    void Paint() override;

private:
    // A change of the frame moves the children's area too.
    void FrameChanged();

    TAlignment FAlignment = taCenter;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    bool FShowCaption = true;
};

class TPanel : public TCustomPanel {
    ZELAN_COMPONENT(TPanel, TCustomPanel)

public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

}  // namespace zelan
