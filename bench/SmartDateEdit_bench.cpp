// What a user feels in the date edit. A date typed part by part into a
// focused TDateEdit: the day "25" (the month is then selected), the month
// "10" (the year is then selected), the year "99", then Left, which
// normalises the year and selects the century; each keystroke a key down,
// its character and the key up through the input dispatcher on the headless
// window system. Beside it the same keys into a plain TEdit. And the month
// calendar dropped down and closed again (F4 twice), with and without
// painting the grid, and the first drop of a new edit, which builds the grid.
// Conversions of the Solar calendar are in FaDate_bench.

#include <benchmark/benchmark.h>

#include "controls/MonthCalendar.h"
#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

using SmartDateEdit_ZEL_UNT::TDateEdit;

constexpr StringView DateDigits = u"251099";
constexpr int KeysPerDate = 7;  // six digits and Left

void TypeKey(THeadlessWindowSystem& ws, Char digit) {
    ws.KeyDown(static_cast<Word>(digit));
    ws.KeyChar(digit);
    ws.KeyUp(static_cast<Word>(digit));
}

struct TBench {
    THeadlessWindowSystem WS;
    TForm* Form = new TForm(nullptr);
    TBench() {
        SetClock([] { return EncodeDate(2024, 8, 2); });
        Form->SetBoundsRect(Bounds(100, 100, 400, 300));
        Form->Show();
    }
    ~TBench() {
        delete Form;
        SetClock(nullptr);
    }
    TDateEdit* AddDateEdit() {
        auto* edit = new TDateEdit(Form);
        edit->SetBoundsRect(Bounds(10, 10, 120, 28));
        edit->SetParent(Form);
        edit->SetDropDownCalendar(true);
        edit->SetFocus();
        return edit;
    }
};

void BM_DateTypedIntoDateEdit(benchmark::State& state) {
    TBench b;
    TDateEdit* edit = b.AddDateEdit();
    for (auto _ : state) {
        edit->SelectDay();
        for (Char digit : DateDigits) TypeKey(b.WS, digit);
        b.WS.PressKey(VK_LEFT);
    }
    if (edit->GetText() != u"1499/10/25") state.SkipWithError("the date was not typed");
    state.SetItemsProcessed(state.iterations() * KeysPerDate);
}
BENCHMARK(BM_DateTypedIntoDateEdit);

void BM_SameKeysIntoPlainEdit(benchmark::State& state) {
    TBench b;
    auto* edit = new TEdit(b.Form);
    edit->SetBoundsRect(Bounds(10, 10, 120, 28));
    edit->SetParent(b.Form);
    edit->SetFocus();
    for (auto _ : state) {
        edit->SetText(u"1403/05/12");
        edit->SetSelStart(8);
        edit->SetSelLength(2);
        for (Char digit : DateDigits) TypeKey(b.WS, digit);
        b.WS.PressKey(VK_LEFT);
    }
    state.SetItemsProcessed(state.iterations() * KeysPerDate);
}
BENCHMARK(BM_SameKeysIntoPlainEdit);

void BM_MonthCalendarDropAndClose(benchmark::State& state) {
    TBench b;
    TDateEdit* edit = b.AddDateEdit();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        b.WS.PressKey(VK_F4);
        if (paint) b.WS.WindowOf(GetParentForm(edit->Calendar()))->Paint();
        b.WS.PressKey(VK_F4);
    }
    if (edit->CalendarOpen() || edit->Calendar() == nullptr) state.SkipWithError("the calendar did not drop");
}
BENCHMARK(BM_MonthCalendarDropAndClose)->Arg(0)->Arg(1)->ArgName("painted");

void BM_FirstDropOfANewEdit(benchmark::State& state) {
    TBench b;
    for (auto _ : state) {
        TDateEdit* edit = b.AddDateEdit();
        b.WS.PressKey(VK_F4);
        b.WS.WindowOf(GetParentForm(edit->Calendar()))->Paint();
        state.PauseTiming();
        delete edit;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstDropOfANewEdit);

}  // namespace
}  // namespace zelan
