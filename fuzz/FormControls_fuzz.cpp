// Arbitrary bytes as form data of the real controls on the headless window
// system. Only EReadError may come out of the read. A form that reads is
// shown, painted, resized twice (painted after each), then written; the text
// written must read back and write again to the same text. Nothing may throw
// past the read, crash, leak or reach undefined behaviour.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "framework/stdctrls/Button.h"
#include "framework/stdctrls/CheckBox.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/ComboBox.h"
#include "framework/stdctrls/Edit.h"
#include "framework/stdctrls/Image.h"
#include "framework/stdctrls/Label.h"
#include "framework/stdctrls/Memo.h"
#include "framework/stdctrls/Panel.h"
#include "framework/stdctrls/RadioButton.h"
#include "framework/stdctrls/ScrollBox.h"
#include "framework/stdctrls/Shape.h"
#include "framework/stdctrls/SpeedButton.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

// Naming every class keeps its library loaded, and so registered.
const bool kRegistered = TButton::StaticClass() && TCheckBox::StaticClass() && TCheckListBox::StaticClass() &&
                         TComboBox::StaticClass() && TEdit::StaticClass() && TImage::StaticClass() &&
                         TLabel::StaticClass() && TMemo::StaticClass() && TPanel::StaticClass() &&
                         TRadioButton::StaticClass() && TScrollBox::StaticClass() && TShape::StaticClass() &&
                         TSpeedButton::StaticClass() && TForm::StaticClass();

const THandlerTable& Handlers() {
    static const THandlerTable table = [] {
        THandlerTable t;
        t.Add<TNotifyEvent>(u"Changed", [](TObject*) {});
        return t;
    }();
    return table;
}

std::unique_ptr<TComponent> Read(std::string_view data) {
    return std::unique_ptr<TComponent>(ReadComponent(data, nullptr, {.Handlers = &Handlers()}));
}

// What a user's first look does: show, paint, two sizes, painted each time.
void Exercise(THeadlessWindowSystem& ws, TCustomForm& form, std::uint8_t seed) {
    form.Show();
    ws.Paint(&form);
    form.SetBounds(form.GetLeft(), form.GetTop(), 40 + seed, 30 + seed / 2);
    ws.Paint(&form);
    form.SetBounds(form.GetLeft(), form.GetTop(), 900 - seed, 700 - seed);
    ws.Paint(&form);
}

}  // namespace
}  // namespace zelan

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelan;
    if (!kRegistered) std::abort();
    THeadlessWindowSystem ws;
    std::unique_ptr<TComponent> root;
    try {
        root = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EReadError&) {
        return 0;
    }
    if (auto* form = dynamic_cast<TCustomForm*>(root.get()))
        Exercise(ws, *form, size > 0 ? data[size - 1] : 0);
    const std::string written = WriteComponent(root.get());
    root.reset();
    if (WriteComponent(Read(written).get()) != written) std::abort();
    return 0;
}
