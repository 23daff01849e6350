#pragma once
// What the tests of the standard controls share, on top of UiTestSupport:
// reading a form back from its form data, and finding what a paint drew.

#include <gtest/gtest.h>

#include <string>

#include "framework/classes/FormData.h"
#include "tests/ui/UiTestSupport.h"

namespace zelan::ui_test {

// Writes `form`, reads the data back as a new form and checks that the new
// form writes the same data. Null (with a failure) when the read gives no form.
inline TForm* ReadBack(TForm* form) {
    const std::string data = WriteComponent(form);
    auto* read = dynamic_cast<TForm*>(ReadComponent(data));
    EXPECT_NE(read, nullptr) << data;
    if (read != nullptr) {
        EXPECT_EQ(WriteComponent(read), data);
    }
    return read;
}

// The component `name` of `owner` as a T, or null.
template <class T>
T* Named(const TComponent* owner, StringView name) {
    return dynamic_cast<T*>(owner->FindComponent(name));
}

// The device rectangle of `control` on its form's canvas.
inline TRect OnForm(const TControl& control) {
    const TPoint origin = control.ParentForm()->ScreenToClient(control.ClientToScreen(TPoint{}));
    return Bounds(origin.X, origin.Y, control.GetWidth(), control.GetHeight());
}

}  // namespace zelan::ui_test
