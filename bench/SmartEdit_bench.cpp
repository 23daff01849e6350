// What a user feels in the numeric edits. A 19-character amount
// ("123,456,789,012,345": 15 digits, regrouped at every key) typed into a
// focused currency TSmartEdit, each keystroke a key down, its character and
// the key up through the input dispatcher on the headless window system;
// beside it the same digits typed into a plain TEdit, the road without the
// filter and the grouping. And a chain of 1,000 calculator operations (a
// number of up to three digits, then an operator) through the engine alone.

#include <benchmark/benchmark.h>

#include "controls/CalculatorEngine.h"
#include "controls/SmartEdit_ZEL_UNT.h"
#include "core/Sharing_UNT.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/stdctrls/Edit.h"
#include "framework/ui/Forms.h"

namespace zelan {
namespace {

constexpr StringView AmountDigits = u"123456789012345";
constexpr int ChainLength = 1000;

template <class TSetup>
void TypeAmounts(benchmark::State& state, TSetup setup) {
    THeadlessWindowSystem ws;
    auto* form = new TForm(nullptr);
    form->SetBoundsRect(Bounds(100, 100, 400, 300));
    TCustomEdit* edit = setup(form);
    form->Show();
    edit->SetFocus();
    String last;
    for (auto _ : state) {
        edit->SetText(u"0");
        edit->SetSelStart(1);
        for (Char digit : AmountDigits) {
            ws.KeyDown(static_cast<Word>(digit));
            ws.KeyChar(digit);
            ws.KeyUp(static_cast<Word>(digit));
        }
        last = edit->GetText();
    }
    state.counters["characters"] = static_cast<double>(last.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(AmountDigits.size()));
    delete form;
}

void BM_AmountTypedIntoCurrencyEdit(benchmark::State& state) {
    TypeAmounts(state, [&](TForm* form) {
        auto* edit = new SmartEdit_ZEL_UNT::TSmartEdit(form);
        edit->SetBoundsRect(Bounds(10, 10, 200, 24));
        edit->SetParent(form);
        edit->SetEditType(SmartEdit_ZEL_UNT::etCurrency);
        return edit;
    });
    if (state.counters["characters"] != 19) state.SkipWithError("the amount was not grouped to 19 characters");
}
BENCHMARK(BM_AmountTypedIntoCurrencyEdit);

void BM_AmountTypedIntoPlainEdit(benchmark::State& state) {
    TypeAmounts(state, [&](TForm* form) {
        auto* edit = new TEdit(form);
        edit->SetBoundsRect(Bounds(10, 10, 200, 24));
        edit->SetParent(form);
        return edit;
    });
}
BENCHMARK(BM_AmountTypedIntoPlainEdit);

// The display of a currency edit without the edit: regrouped on every write.
class TStringHost : public ICalculatorHost {
public:
    String Display = u"0";
    String CalcDisplay() const override { return Display; }
    void SetCalcDisplay(const String& text) override {
        Display = text.size() > 3 ? Sharing_UNT::AddComma(Sharing_UNT::StringToFloatSkipping(text)) : text;
    }
    bool CalcIsCurrency() const override { return true; }
    bool CalcTakesFraction() const override { return true; }
    Char CalcDecimalSeparator() const override { return u'.'; }
    void CalcChange() override {}
    void CalcNegativeAmount(const String&) override {}
    void CalcRefused() override {}
    void CalcClose() override {}
    void CalcCaretToEnd() override {}
    void CalcExtraKey(TObject*, int, Extended&) override {}
};

void BM_CalculatorChain(benchmark::State& state) {
    constexpr Char Operators[] = {u'+', u'*', u'-', u'/'};
    Extended result = 0;
    for (auto _ : state) {
        TStringHost host;
        TCalculatorEngine engine(host, ThreeZerosDialect);
        for (int i = 0; i < ChainLength; ++i) {
            // 1 to 3 digits, then the next operator.
            const int number = 1 + (i * 37) % 999;
            for (Char c : IntToStr(number)) engine.WindowChar(c);
            engine.WindowChar(Operators[i % 4]);
        }
        engine.WindowChar(u'=');
        result = engine.Accumulator();
    }
    benchmark::DoNotOptimize(result);
    state.SetItemsProcessed(state.iterations() * ChainLength);
}
BENCHMARK(BM_CalculatorChain);

}  // namespace
}  // namespace zelan
