/*
 * Shows a picture inside the control. Every change of the picture reaches PictureChanged through
 * the change callback, which matches the bitmap's transparency to Transparent, resizes under
 * AutoSize unless loading, and repaints. While loading, resizing waits until Loaded. Paint draws
 * the bitmap into DestRect, which places it from the picture's size and the client size.
 */
#include "framework/stdctrls/Image.h"

#include <cstdint>

#include "framework/classes/ClassRegistry.h"
#include "framework/stdctrls/ControlTypes.h"
#include "framework/graphics/Canvas.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TImage)

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(std::make_unique<TPicture>()) {
    FPicture->SetOnChange([this](TObject*) { PictureChanged(); });
    SetBounds(0, 0, 105, 105);
}

void TImage::DefineProperties(TPropertyDefiner<TImage>& p) {
    p.Property(u"AutoSize", &TImage::GetAutoSize, &TImage::SetAutoSize).Default(false);
    p.Property(u"Center", &TImage::GetCenter, &TImage::SetCenter).Default(false);
    p.Object(u"Picture", &TImage::GetPicture);
    p.Property(u"Proportional", &TImage::GetProportional, &TImage::SetProportional).Default(false);
    p.Property(u"Stretch", &TImage::GetStretch, &TImage::SetStretch).Default(false);
    p.Property(u"Transparent", &TImage::GetTransparent, &TImage::SetTransparent).Default(false);
}

void TImage::SetCenter(bool value) { if (UpdateField(FCenter, value)) Invalidate(); }

void TImage::SetStretch(bool value) { if (UpdateField(FStretch, value)) Invalidate(); }

void TImage::SetProportional(bool value) { if (UpdateField(FProportional, value)) Invalidate(); }

void TImage::SetTransparent(bool value) { if (UpdateField(FTransparent, value)) PictureChanged(); }

void TImage::SetAutoSize(bool value) {
    // During loading the resize waits for Loaded, when every property has been read.
    if (UpdateField(FAutoSize, value) && !ComponentState().Contains(csLoading)) ApplyAutoSize();
}

void TImage::PictureChanged() {
    // The picture's bitmap carries the transparency the canvas draws with;
    // setting it comes back here once more and then finds nothing to do.
    if (TBitmap* bitmap = FPicture->Graphic(); bitmap != nullptr && bitmap->GetTransparent() != FTransparent)
        return bitmap->SetTransparent(FTransparent);
    // Reached once the bitmap's transparency already matches.
    if (!ComponentState().Contains(csLoading)) ApplyAutoSize();
    Invalidate();
}

void TImage::ApplyAutoSize() {
    // A picture with no width or height leaves the bounds as they are.
    if (!FAutoSize || FPicture->GetWidth() == 0 || FPicture->GetHeight() == 0) return;
    SetBounds(GetLeft(), GetTop(), FPicture->GetWidth(), FPicture->GetHeight());
}

void TImage::Loaded() {
    inherited::Loaded();
    ApplyAutoSize();
}

TRect TImage::DestRect() const {
    int width = FPicture->GetWidth();
    int height = FPicture->GetHeight();
    if (width == 0 || height == 0) return {};
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    // Without Stretch, Proportional scales only a picture larger than the client in either
    // direction; a smaller one keeps its size.
    if (FStretch || (FProportional && (width > clientWidth || height > clientHeight))) {
        if (FProportional) {
            // The side that meets the control's edge first decides the scale.
            const bool wider = std::int64_t{width} * clientHeight > std::int64_t{height} * clientWidth;
            const int fittedWidth = wider ? clientWidth : MulDiv(width, clientHeight, height);
            height = wider ? MulDiv(height, clientWidth, width) : clientHeight;
            width = fittedWidth;
        } else {
            width = clientWidth;
            height = clientHeight;
        }
    }
    if (!FCenter) return Bounds(0, 0, width, height);
    // Halving the free space centres it: for the 100 x 50 picture above, x = 0 and y = 25.
    return Bounds((clientWidth - width) / 2, (clientHeight - height) / 2, width, height);
}

void TImage::Paint() {
    if (const TBitmap* bitmap = FPicture->Graphic()) Canvas()->StretchDraw(DestRect(), *bitmap);
}

}  // namespace zelan
