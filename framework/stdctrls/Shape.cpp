/*
 * Paints a rectangle, a rounded rectangle or an ellipse with the shape's own pen and brush. A
 * change to either one repaints through its OnChange handler. The square, round square and circle
 * are drawn in a square centred in the client area.
 */
#include "framework/stdctrls/Shape.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/stdctrls/ControlTypes.h"
#include "framework/graphics/Canvas.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TShape)

TShape::TShape(TComponent* AOwner)
    : TGraphicControl(AOwner), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {
    // The shape owns the pen and the brush, so the handlers that capture this are destroyed
    // together with it.
    FPen->SetOnChange([this](TObject*) { Invalidate(); });
    FBrush->SetOnChange([this](TObject*) { Invalidate(); });
    SetBounds(0, 0, 65, 65);
}

void TShape::DefineProperties(TPropertyDefiner<TShape>& p) {
    p.Object(u"Brush", &TShape::GetBrush);
    p.Object(u"Pen", &TShape::GetPen);
    p.Property(u"Shape", &TShape::GetShape, &TShape::SetShape).Default(stRectangle);
}

void TShape::SetShape(TShapeType value) { if (UpdateField(FShape, value)) Invalidate(); }

TRect TShape::ShapeRect() const {
    const TRect client = ClientRect();
    // Every other shape fills the client area.
    if (FShape != stSquare && FShape != stRoundSquare && FShape != stCircle) return client;
    const int side = std::min(client.Width(), client.Height());
    // A 100 x 60 area gives side 60 at left 20, top 0.
    return Bounds((client.Width() - side) / 2, (client.Height() - side) / 2, side, side);
}

void TShape::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetPen(FPen.get());
    canvas.SetBrush(FBrush.get());
    const TRect r = ShapeRect();
    switch (FShape) {
        case stRectangle:
        case stSquare: canvas.Rectangle(r); break;
        case stRoundRect:
        case stRoundSquare: {
            // The corners are a quarter of the shorter side: a shorter side of 60 gives a corner
            // of 15.
            const int corner = std::min(r.Width(), r.Height()) / 4;
            canvas.RoundRect(r, corner, corner);
            break;
        }
        case stEllipse:
        case stCircle: canvas.Ellipse(r); break;
    }
}

}  // namespace zelan
