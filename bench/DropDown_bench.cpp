// Showing and hiding a drop-down of 200 rows on the headless window system:
// the host's own work (placement, the pop-up's window shown and hidden, the
// close event), then with the list painted once as a real show does, then
// with the rows filled in first as a control that fills its list on each
// drop-down does.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/stdctrls/CheckLst.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/DropDown.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

constexpr int Rows = 200;

struct TDropDownSetup {
    THeadlessWindowSystem WS;
    TForm* Form = new TForm(nullptr);
    TEdit* Owner = new TEdit(Form);
    TDropDown Host{*Owner};
    TListBox* List = new TListBox(Host.Form());
    TStringList Lines;
    int Closes = 0;

    TDropDownSetup() {
        Form->SetBounds(100, 100, 400, 300);
        Owner->SetParent(Form);
        Owner->SetBounds(10, 10, 200, 24);
        for (int i = 0; i < Rows; ++i) Lines.Add(u"ردیف شماره " + IntToStr(i + 1));
        List->GetItems()->Assign(&Lines);
        Host.SetContent(List);
        Host.SetOnCloseUp([this](TDropDownCloseReason) { ++Closes; });
        Form->Show();
        Owner->SetFocus();
    }
    ~TDropDownSetup() { delete Form; }
};

void BM_DropDownShowHide(benchmark::State& state) {
    TDropDownSetup s;
    for (auto _ : state) {
        s.Host.Open(TSize{200, 8 * 16 + 2});
        s.Host.Close(dcCancel);
    }
    benchmark::DoNotOptimize(s.Closes);
}
BENCHMARK(BM_DropDownShowHide);

void BM_DropDownShowPaintHide(benchmark::State& state) {
    TDropDownSetup s;
    for (auto _ : state) {
        s.Host.Open(TSize{200, 8 * 16 + 2});
        s.WS.Paint(s.Host.Form());
        s.Host.Close(dcCancel);
    }
    benchmark::DoNotOptimize(s.Closes);
}
BENCHMARK(BM_DropDownShowPaintHide);

void BM_DropDownFillShowPaintHide(benchmark::State& state) {
    TDropDownSetup s;
    for (auto _ : state) {
        s.List->GetItems()->Assign(&s.Lines);
        s.List->SetItemIndex(Rows / 2);
        s.Host.Open(TSize{200, 8 * 16 + 2});
        s.WS.Paint(s.Host.Form());
        s.Host.Close(dcCancel);
    }
    benchmark::DoNotOptimize(s.Closes);
}
BENCHMARK(BM_DropDownFillShowPaintHide);

}  // namespace
}  // namespace zelan
