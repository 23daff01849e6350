#pragma once
// The scroll box: the scrolling container (framework/ui/ScrollingWinControl.h)
// published for forms, with a border.

#include "framework/stdctrls/ControlTypes.h"
#include "framework/ui/ScrollingWinControl.h"

namespace zelan {

class TScrollBox : public TScrollingWinControl {
    ZELAN_COMPONENT(TScrollBox, TScrollingWinControl)

public:
    // 185 x 41 with a single border.
    explicit TScrollBox(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TScrollBox>& p);

    // bsNone or bsSingle (a one-pixel border); other values count as bsSingle.
    TBorderStyle GetBorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);

protected:
    int BorderSize() const override { return FBorderStyle == bsNone ? 0 : 1; }
    // The border goes over the children and the bars.
    void PaintControl(TCanvas& canvas) override;

private:
    TBorderStyle FBorderStyle = bsSingle;
};

}  // namespace zelan
