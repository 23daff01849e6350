// Arbitrary bytes as form data, read with the test class hierarchy. Only
// EReadError may come out; whatever reads must write, and what it writes
// must read back to the same text.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "tests/ClassesTestTypes.h"

namespace {

const zelan::THandlerTable& Handlers() {
    static const zelan::THandlerTable table = [] {
        zelan::THandlerTable t;
        t.Add<zelan::TNotifyEvent>(u"Changed", [](zelan::TObject*) {});
        t.Add<zelan::TKeyEvent>(u"Key", [](zelan::TObject*, zelan::Word&, zelan::TShiftState) {});
        return t;
    }();
    return table;
}

std::unique_ptr<zelan::TComponent> Read(std::string_view data) {
    return std::unique_ptr<zelan::TComponent>(zelan::ReadComponent(data, nullptr, {.Handlers = &Handlers()}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<zelan::TComponent> form;
    try {
        form = Read(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const zelan::EReadError&) {
        return 0;
    }
    const std::string written = zelan::WriteComponent(form.get());
    form.reset();
    if (zelan::WriteComponent(Read(written).get()) != written) std::abort();
    return 0;
}
