// The check combo with 256 items (the most its value can hold) on the
// headless window system, through the keys a user presses on its face:
//
// BM_CheckComboToggle: Space on the open drop-down ticks or unticks its
// current entry, item 200 of 256, while 16 others are ticked; the selection
// text is rebuilt (appended or cut out) and the face's label takes it.
// Iterations alternate ticking and unticking, so each is one toggle.
//
// BM_CheckComboOpenPaintClose: F4 opens the drop-down (placed, sized for its
// rows, shown) and its list is painted once, as a real show does; Esc
// closes it. BM_CheckComboOpenClose leaves the paint out.

#include <benchmark/benchmark.h>

#include "controls/SmartCheckComboBox_ZEL_UNT.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

using SmartCheckComboBox_ZEL_UNT::TSmartCheckComboBox_ZEL;

constexpr int Items = 256;
constexpr int ToggledItem = 200;

struct TComboForm {
    THeadlessWindowSystem WS;
    TForm* Form = new TForm(nullptr);
    TSmartCheckComboBox_ZEL* Combo = new TSmartCheckComboBox_ZEL(Form);

    TComboForm() {
        Form->SetBounds(100, 100, 600, 400);
        Combo->SetParent(Form);
        Combo->SetBounds(20, 20, 290, 28);
        TStringList items;
        for (int i = 0; i < Items; ++i) items.Add(u"گزینه " + IntToStr(i + 1));
        Combo->SetItems(&items);
        // Sixteen ticked, spread over the list: about 150 characters of text.
        for (int i = 0; i < Items; i += 16) Combo->SetChecked(i, true);
        Form->Show();
        Combo->SetFocus();
    }
    ~TComboForm() { delete Form; }
};

void BM_CheckComboToggle(benchmark::State& state) {
    TComboForm f;
    f.WS.PressKey(VK_F4);
    f.Combo->ListBox()->SetItemIndex(ToggledItem);
    if (!f.Combo->DropDownHost().IsOpen()) state.SkipWithError("F4 did not open the drop-down");
    const String before = f.Combo->GetText();
    for (auto _ : state) f.WS.TypeText(u" ");
    // An even number of toggles leaves the text as it was; an odd one adds the item.
    const bool ticked = f.Combo->GetChecked(ToggledItem);
    if (ticked != (state.iterations() % 2 == 1) || (!ticked && f.Combo->GetText() != before))
        state.SkipWithError("Space did not toggle the item");
}
BENCHMARK(BM_CheckComboToggle);

void OpenClose(benchmark::State& state, bool paint) {
    TComboForm f;
    int opened = 0;
    for (auto _ : state) {
        f.WS.PressKey(VK_F4);
        opened += f.Combo->DropDownHost().IsOpen() ? 1 : 0;
        if (paint) f.WS.Paint(f.Combo->DropDownHost().Form());
        f.WS.PressKey(VK_ESCAPE);
    }
    if (opened != state.iterations() || f.Combo->DropDownHost().IsOpen())
        state.SkipWithError("F4 and Esc did not open and close the drop-down");
}

void BM_CheckComboOpenPaintClose(benchmark::State& state) { OpenClose(state, true); }
BENCHMARK(BM_CheckComboOpenPaintClose);

void BM_CheckComboOpenClose(benchmark::State& state) { OpenClose(state, false); }
BENCHMARK(BM_CheckComboOpenClose);

}  // namespace
}  // namespace zelan
