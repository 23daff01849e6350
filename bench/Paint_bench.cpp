// Painting on the Qt backend, offscreen, into a QImage through TQtCanvas:
// a full repaint of the gallery form at 1280 x 800, and a character typed
// into a focused right-to-left edit followed by the repaint of that edit,
// beside the peer one paint needs at least: a single QPainter::drawText of a
// 20-character Persian string, measured in the same run.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

#include "apps/gallery/Gallery.h"
#include "framework/backends/qt/QtCanvas.h"
#include "framework/backends/qt/QtWindowSystem.h"
#include "framework/stdctrls/Edit.h"
#include "framework/rtl/SysUtils.h"
#include "framework/stdctrls/Memo.h"
#include "framework/ui/VirtualKeys.h"

namespace {

using namespace zelan;

TQtWindowSystem* Windows = nullptr;

// Twenty UTF-16 units of Persian text: three words and Persian digits.
constexpr StringView Persian20 = u"شماره فاکتور فروش ۱۲";
static_assert(Persian20.size() == 20);

// Paints `rect` of `form` into `image`, as the form's window would.
void Repaint(TCustomForm& form, QImage& image, const TRect& rect) {
    TQtCanvas canvas(&image, TSize{image.width(), image.height()}, Windows->QtTextLayout());
    canvas.PushClipRect(rect);
    form.WindowPaint(canvas, rect);
}

void BM_GalleryFullRepaint(benchmark::State& state) {
    std::unique_ptr<TCustomForm> form(gallery::LoadForm(gallery::DefaultFormFile()));
    form->SetBounds(0, 0, 1280, 800);
    form->Show();
    QCoreApplication::processEvents();
    QImage image(1280, 800, QImage::Format_RGB32);
    const TRect all{0, 0, 1280, 800};
    for (auto _ : state) {
        Repaint(*form, image, all);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GalleryFullRepaint)->Unit(benchmark::kMillisecond);

void BM_TypedCharacterToRepaintedEdit(benchmark::State& state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 100);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(20, 20, 300, 24);
    edit->SetBiDiMode(bdRightToLeft);
    const String start = u"شرکت بازرگانی";
    edit->SetText(start);
    form->Show();
    edit->SetFocus();
    QCoreApplication::processEvents();
    QImage image(400, 100, QImage::Format_RGB32);
    TInputDispatcher& input = Application->Input();
    int typed = 0;
    for (auto _ : state) {
        // A long line costs more to lay out; start over now and then.
        if (++typed % 32 == 0) edit->SetText(start);
        input.KeyDown(VK_PACKET, {});
        input.KeyChar(u'\u0628');
        input.KeyUp(VK_PACKET, {});
        Repaint(*form, image, edit->BoundsRect());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TypedCharacterToRepaintedEdit)->Unit(benchmark::kMicrosecond);

// One keystroke with its repaint at the end of a long right-to-left line
// (the argument: characters of Persian words). Letters and Backspaces take
// turns, so the line keeps its length without ever being set again.
void BM_KeystrokeInLongEdit(benchmark::State& state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 100);
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    edit->SetBounds(20, 20, 300, 24);
    edit->SetBiDiMode(bdRightToLeft);
    String text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += u"کتاب فروشی ";
    text.resize(static_cast<std::size_t>(state.range(0)));
    edit->SetText(text);
    form->Show();
    edit->SetFocus();
    edit->SetSelStart(static_cast<int>(text.size()));
    QCoreApplication::processEvents();
    QImage image(400, 100, QImage::Format_RGB32);
    TInputDispatcher& input = Application->Input();
    bool letter = true;
    for (auto _ : state) {
        input.KeyDown(VK_PACKET, {});
        input.KeyChar(letter ? u'\u0628' : Char{8});
        input.KeyUp(VK_PACKET, {});
        Repaint(*form, image, edit->BoundsRect());
        benchmark::DoNotOptimize(image.constBits());
        letter = !letter;
    }
    if (edit->GetText().size() > text.size() + 1) state.SkipWithError("the line grew");
}
BENCHMARK(BM_KeystrokeInLongEdit)->Arg(64)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The same in a word-wrapping memo of many lines (the argument), the caret
// in the middle line; the memo shows some ten of them.
void BM_KeystrokeInLongMemo(benchmark::State& state) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 300);
    auto* memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(20, 20, 300, 200);
    memo->SetBiDiMode(bdRightToLeft);
    const auto lines = static_cast<int>(state.range(0));
    String text;
    int middle = 0;
    for (int i = 0; i < lines; ++i) {
        if (i == lines / 2) middle = static_cast<int>(text.size());
        text += u"سطر شماره " + IntToStr(i) + u" از فاکتور فروش\r\n";
    }
    memo->SetText(text);
    form->Show();
    memo->SetFocus();
    memo->SetSelStart(middle);
    QCoreApplication::processEvents();
    QImage image(400, 300, QImage::Format_RGB32);
    TInputDispatcher& input = Application->Input();
    bool letter = true;
    for (auto _ : state) {
        input.KeyDown(VK_PACKET, {});
        input.KeyChar(letter ? u'\u0628' : Char{8});
        input.KeyUp(VK_PACKET, {});
        Repaint(*form, image, memo->BoundsRect());
        benchmark::DoNotOptimize(image.constBits());
        letter = !letter;
    }
    if (memo->GetText().size() > text.size() + 1) state.SkipWithError("the text grew");
}
BENCHMARK(BM_KeystrokeInLongMemo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The peer: Qt shapes and draws the string once per call, without our cache.
void BM_QPainterDrawTextPersian20(benchmark::State& state) {
    TFont font;
    QFont qfont = Windows->QtTextLayout().QtFont(font);
    QImage image(400, 100, QImage::Format_RGB32);
    const QString text = QString::fromUtf16(Persian20.data(), qsizetype(Persian20.size()));
    QPainter painter(&image);
    painter.setFont(qfont);
    for (auto _ : state) {
        painter.drawText(QPointF(10, 40), text);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterDrawTextPersian20)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    TQtWindowSystem windows(qtArgc, argv, TQtDisplay::Offscreen);
    SetWindowSystem(&windows);
    Windows = &windows;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetWindowSystem(nullptr);
    return 0;
}
