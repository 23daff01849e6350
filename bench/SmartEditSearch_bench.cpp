// The search edit's keystroke over 100,000 held Persian names: the key
// typed in the focused box, the filter built and run over every record
// (both yeh spellings), the open list's grid following the new result, and
// the list's visible rows painted on the headless window system.
//
// BM_SearchKeystroke alternates typing the yeh of «علی» and deleting it, so
// every iteration is a new filter; BM_SearchKeystrokeNormalizeKaf does the
// same with NormalizeKaf on, typing «کریم» (four Like patterns).

#include <benchmark/benchmark.h>

#include "apps/gallery/CustomerData.h"
#include "controls/SmartEditSearch_ZEL_UNT.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/data/MemDataSet.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

using SmartEditSearch_ZEL_UNT::TSmartEditSearch_ZEL;

constexpr int Records = 100000;

struct TSearchForm {
    THeadlessWindowSystem WS;
    TForm* Form = nullptr;
    TMemDataSet* DataSet = nullptr;
    TSmartEditSearch_ZEL* Search = nullptr;

    explicit TSearchForm(bool normalizeKaf) {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 600, 400);
        DataSet = new TMemDataSet(Form);
        DataSet->DefineFields({{u"Name", ftString}, {u"City", ftString}});
        const std::vector<String> names = gallery::PersianNames(Records);
        const std::vector<String> cities = gallery::CustomerCities(Records);
        for (int i = 0; i < Records; ++i) DataSet->AppendRecord({names[i], cities[i]});
        DataSet->Open();
        auto* source = new TDataSource(Form);
        source->SetDataSet(DataSet);
        Search = new TSmartEditSearch_ZEL(Form);
        Search->SetBounds(20, 20, 250, 29);
        Search->SetParent(Form);
        Search->SetSearchDataField(u"Name");
        Search->SetFooterDataField(u"City");
        Search->SetNormalizeKaf(normalizeKaf);
        Search->SetSearchDataSource(source);
        Form->Show();
        Search->SetFocus();
    }
    ~TSearchForm() { delete Form; }
};

void Keystrokes(benchmark::State& state, bool normalizeKaf, const String& stem, Char last) {
    TSearchForm f(normalizeKaf);
    f.WS.TypeText(stem);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            f.WS.PressKey(VK_BACK);
        else
            f.WS.TypeText(String(1, last));
        typed = !typed;
        const THeadlessCanvas& canvas = f.WS.Paint(f.Search->DropDownHost().Form());
        benchmark::DoNotOptimize(&canvas);
    }
    if (!f.Search->DropDownHost().IsOpen()) state.SkipWithError("the list closed: no record matched");
    state.counters["matches"] = f.DataSet->RecordCount();
}

void BM_SearchKeystroke(benchmark::State& state) { Keystrokes(state, false, u"\u0639\u0644", u'\u06CC'); }
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeNormalizeKaf(benchmark::State& state) {
    Keystrokes(state, true, u"\u06A9\u0631\u06CC", u'\u0645');
}
BENCHMARK(BM_SearchKeystrokeNormalizeKaf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelan
