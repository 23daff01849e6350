#pragma once
// The image: shows a picture at its top-left corner, or centred, stretched
// to the control, or fitted into it keeping its proportions. The picture is
// stored in form data as its BMP bytes (Picture.Data).

#include <memory>

#include "framework/graphics/Bitmap.h"
#include "framework/ui/Controls.h"

namespace zelan {

class TImage : public TGraphicControl {
    ZELAN_COMPONENT(TImage, TGraphicControl)

public:
    // 105 x 105, no picture.
    explicit TImage(TComponent* AOwner);
    static void DefineProperties(TPropertyDefiner<TImage>& p);

    // Writing copies the given picture; every change of the picture repaints
    // (and resizes, with AutoSize).
    TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    // The picture in the middle of the control rather than at its top-left corner.
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool value);
    // The picture scaled to the whole control.
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool value);
    // Scaling keeps the picture's proportions: with Stretch it is fitted
    // into the control; without Stretch only a picture larger than the
    // control is scaled down to fit.
    bool GetProportional() const { return FProportional; }
    void SetProportional(bool value);
    // Leaves out the picture's transparent colour (see TBitmap).
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The control takes the picture's size whenever the picture changes (an
    // empty picture leaves the size alone).
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

    // Where the picture is drawn, client coordinates; empty without one.
    TRect DestRect() const;

protected:
    void Paint() override;
    void Loaded() override;

private:
    void PictureChanged();
    void ApplyAutoSize();

    std::unique_ptr<TPicture> FPicture;
    bool FCenter = false;
    bool FStretch = false;
    bool FProportional = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

}  // namespace zelan
