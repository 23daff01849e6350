#pragma once
// What the tests of the styled controls share, on top of the standard
// controls' support: a form read from form data, at run time or in the form
// designer, and the house font the styled controls start with.

#include <gtest/gtest.h>

#include <string_view>

#include "framework/classes/FormData.h"
#include "framework/ui/Forms.h"
#include "tests/stdctrls/StdControlsTestSupport.h"

namespace zelan::ui_test {

enum class TReadMode { Running, Designing };

// The form `data` describes, shown unless designing; null (with a failure)
// when the data holds no form. The fixture frees it with the other forms.
inline TForm* ReadForm(std::string_view data, TReadMode mode = TReadMode::Running,
                       const THandlerTable* handlers = nullptr) {
    TReadOptions options;
    options.Designing = mode == TReadMode::Designing;
    options.Handlers = handlers;
    auto* form = dynamic_cast<TForm*>(ReadComponent(data, nullptr, options));
    EXPECT_NE(form, nullptr) << data;
    if (form != nullptr && mode == TReadMode::Running) form->Show();
    return form;
}

// The control's own font is the house font: `name`, `height` pixels, bold,
// Arabic character set, window text.
inline void ExpectHouseFont(const TControl& control, StringView name, int height) {
    const TFont& font = *control.GetFont();
    EXPECT_FALSE(control.GetParentFont()) << Utf8(control.ClassName());
    EXPECT_EQ(font.GetName(), name) << Utf8(control.ClassName());
    EXPECT_EQ(font.GetHeight(), height) << Utf8(control.ClassName());
    EXPECT_EQ(font.GetStyle(), TFontStyles{fsBold}) << Utf8(control.ClassName());
    EXPECT_EQ(font.GetCharset(), ARABIC_CHARSET) << Utf8(control.ClassName());
    EXPECT_EQ(font.GetColor(), clWindowText) << Utf8(control.ClassName());
}

}  // namespace zelan::ui_test
