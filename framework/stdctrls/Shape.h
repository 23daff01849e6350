#pragma once
// The shape: a rectangle, square, rounded rectangle or square, ellipse or
// circle drawn with its own pen and brush. The square kinds take the shorter
// side and sit centred in the control; the rounded corners are a quarter of
// the shorter side. The outline lies inside the control's bounds.

#include <memory>

#include "framework/ui/Controls.h"

namespace zelan {

ZELAN_ENUM(TShapeType, std::uint8_t, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
    ZELAN_COMPONENT(TShape, TGraphicControl)

public:
    // 65 x 65, a rectangle with a black one-pixel pen and a white brush.
    explicit TShape(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TShape>& p);

    TShapeType GetShape() const { return FShape; }
    void SetShape(TShapeType value);
    // Writing copies the given pen or brush; every change of either repaints.
    TPen* GetPen() const { return FPen.get(); }
    void SetPen(TPen* value) { FPen->Assign(value); }
    TBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TBrush* value) { FBrush->Assign(value); }

    // The rectangle the shape is drawn in, client coordinates.
    TRect ShapeRect() const;

protected:
    void Paint() override;

private:
    TShapeType FShape = stRectangle;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
};

}  // namespace zelan
