// gallery: shows a Persian data-entry form holding every component there is.
//
//   gallery                               the form in a window (needs a display)
//   gallery --screenshot FILE.png [--size WxH]
//                                         renders the form offscreen into FILE.png
//   gallery --form FILE                   another form file instead of gallery.zfm
//   gallery --dump                        writes the loaded form back as form data
//   gallery --palette                     loads libzelan.so, registers its units
//                                         and prints the palette pages
//   gallery --state FILE                  the window, and its state written to FILE
//                                         (the form data as --dump writes it, with
//                                         the shown texts and balloons added:
//                                         gallery::StateData) when the form is first
//                                         shown, on SIGUSR1 and at the end: how a
//                                         test driving the window reads it back;
//                                         beside it FILE.places: where each control
//                                         shows now and the scroll bars' thumbs

#include <QCoreApplication>

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/gallery/Gallery.h"
#include "framework/backends/qt/QtWindowSystem.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"

namespace {

using namespace zelan;

struct TOptions {
    std::string FormFile = gallery::DefaultFormFile();
    std::optional<std::string> Screenshot;
    std::optional<TSize> Size;
    std::optional<std::string> StateFile;
    bool Dump = false;
    bool Palette = false;
};

int Usage(const char* problem) {
    if (problem != nullptr) std::cerr << "gallery: " << problem << '\n';
    std::cerr << "usage: gallery [--form FILE] [--screenshot FILE.png [--size WxH] | --dump | --palette | --state FILE]\n";
    return 2;
}

std::optional<TSize> ParseSize(std::string_view text) {
    TSize size;
    auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = std::from_chars(text.data(), text.data() + x, size.cx);
    auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), size.cy);
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != text.data() + text.size())
        return std::nullopt;
    if (size.cx <= 0 || size.cy <= 0 || size.cx > MaxImageSide || size.cy > MaxImageSide) return std::nullopt;
    return size;
}

// Returns the problem with the arguments, or null.
const char* ParseOptions(int argc, char** argv, TOptions& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--form") {
            const char* file = value();
            if (file == nullptr) return "--form needs a file";
            options.FormFile = file;
        } else if (arg == "--screenshot") {
            const char* file = value();
            if (file == nullptr) return "--screenshot needs a file";
            options.Screenshot = file;
        } else if (arg == "--size") {
            const char* text = value();
            options.Size = text != nullptr ? ParseSize(text) : std::nullopt;
            if (!options.Size) return "--size needs WIDTHxHEIGHT, each side 1..8192, e.g. 1280x800";
        } else if (arg == "--state") {
            const char* file = value();
            if (file == nullptr) return "--state needs a file";
            options.StateFile = file;
        } else if (arg == "--dump") {
            options.Dump = true;
        } else if (arg == "--palette") {
            options.Palette = true;
        } else {
            return "unknown option";
        }
    }
    if (int(options.Dump) + int(options.Palette) + int(options.Screenshot.has_value()) +
            int(options.StateFile.has_value()) >
        1)
        return "choose one of --screenshot, --dump, --palette and --state";
    if (options.Size && !options.Screenshot) return "--size goes with --screenshot";
    return nullptr;
}

int Screenshot(TQtWindowSystem& windows, TCustomForm& form, const TOptions& options) {
    if (options.Size) form.SetBounds(form.GetLeft(), form.GetTop(), options.Size->cx, options.Size->cy);
    // The whole window's content, its scroll bars too (a right-to-left
    // form's vertical bar lies at the left, beside its content); refused
    // before anything is allocated for the picture.
    const TSize size{form.GetWidth(), form.GetHeight()};
    if (size.cx > MaxImageSide || size.cy > MaxImageSide) {
        std::cerr << "gallery: the form is " << size.cx << " x " << size.cy
                  << " pixels; a screenshot is at most " << MaxImageSide << " x " << MaxImageSide
                  << " (give a smaller --size)\n";
        return 1;
    }
    form.Show();
    // Activation and the first paint arrive as Qt events.
    QCoreApplication::processEvents();
    QImage image = windows.Render(form, size);
    if (!image.save(QString::fromStdString(*options.Screenshot), "PNG")) {
        std::cerr << "gallery: cannot write " << *options.Screenshot << '\n';
        return 1;
    }
    std::cout << *options.Screenshot << '\n';
    return 0;
}

// --state: the form data goes to the file whole or not at all.
std::atomic<bool> StateRequested{false};

void RequestState(int) { StateRequested = true; }

// One line a control: "Name left top width height", where it shows in the
// form's client area now (form data holds the unscrolled places); and for
// each shown scroll bar "Name.VertThumb ..." / "Name.HorzThumb ..." with its
// thumb. A rectangle in the form's client coordinates.
void WritePlaces(std::ostream& out, const String& name, TRect r) {
    out << StringToUtf8(name) << ' ' << r.Left << ' ' << r.Top << ' ' << r.Width() << ' ' << r.Height() << '\n';
}

void WritePlaces(TCustomForm& form, std::ostream& out) {
    const auto onForm = [&form](const TControl& c, TRect r) {
        const TPoint origin = form.ScreenToClient(c.ClientToScreen(TPoint{0, 0}));
        return Offset(r, origin.X, origin.Y);
    };
    std::vector<TControl*> controls{&form};
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(form.Components(i))) controls.push_back(c);
    for (TControl* c : controls) {
        if (c != &form) WritePlaces(out, c->Name(), onForm(*c, Bounds(0, 0, c->GetWidth(), c->GetHeight())));
        auto* scrolling = dynamic_cast<TScrollingWinControl*>(c);
        if (scrolling == nullptr) continue;
        for (TScrollBarKind kind : {sbVertical, sbHorizontal}) {
            const TRect thumb = scrolling->ThumbRect(kind);
            if (IsRectEmpty(thumb)) continue;
            WritePlaces(out, c->Name() + (kind == sbVertical ? u".VertThumb" : u".HorzThumb"), onForm(*c, thumb));
        }
    }
}

// Writes through a file beside `file`, then renames it, so a reader never
// sees half of it.
template <class TWrite>
void WriteWhole(const std::string& file, TWrite write) {
    const std::string temporary = file + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        write(out);
        if (!out) {
            std::cerr << "gallery: cannot write " << temporary << '\n';
            return;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) std::cerr << "gallery: cannot write " << file << '\n';
}

void WriteState(TCustomForm& form, const std::string& file) {
    // The places first: once the state file is there, they are too.
    WriteWhole(file + ".places", [&form](std::ostream& out) { WritePlaces(form, out); });
    WriteWhole(file, [&form](std::ostream& out) { out << gallery::StateData(form); });
}

// Polls for SIGUSR1 on the application's clock: a signal handler may not
// touch the form itself.
constexpr int StatePollInterval = 20;

int ShowWindow(TQtWindowSystem& windows, TCustomForm& form, const TOptions& options) {
    // The gallery's form is the whole program: closing it ends the program.
    form.SetOnClose([](TObject*, TCloseAction&) { Application->Terminate(); });
    TApplication::TTimerId stateTimer{};
    if (options.StateFile) {
        std::signal(SIGUSR1, RequestState);
        stateTimer = Application->StartTimer(StatePollInterval, [&form, &options] {
            if (StateRequested.exchange(false)) WriteState(form, *options.StateFile);
        });
    }
    form.Show();
    if (options.StateFile) WriteState(form, *options.StateFile);
    windows.Run();
    if (options.StateFile) {
        Application->StopTimer(stateTimer);
        WriteState(form, *options.StateFile);
    }
    return 0;
}

int Run(int argc, char** argv, const TOptions& options) {
    bool offscreen = options.Screenshot || options.Dump;
    if (!offscreen && !DisplayAvailable()) {
        std::cerr << "gallery: no display; run it under xvfb-run, or write a picture with --screenshot FILE.png\n";
        return 1;
    }
    TQtWindowSystem windows(argc, argv, offscreen ? TQtDisplay::Offscreen : TQtDisplay::ScreenIfAvailable);
    SetWindowSystem(&windows);
    gallery::UsePersianDigits();
    // The package's classes may appear in the form file; without the package
    // such a file fails to load and says which class it lacks.
    std::unique_ptr<gallery::TPackage> package;
    try {
        package = std::make_unique<gallery::TPackage>(gallery::PackageFile());
    } catch (const Exception& error) {
        std::cerr << "gallery: " << StringToUtf8(error.Message()) << '\n';
    }
    int status = 1;
    std::unique_ptr<TCustomForm> form;
    try {
        form.reset(gallery::LoadForm(options.FormFile));
        if (options.Dump) {
            std::cout << WriteComponent(form.get());
            status = 0;
        } else if (options.Screenshot) {
            status = Screenshot(windows, *form, options);
        } else {
            status = ShowWindow(windows, *form, options);
        }
    } catch (const Exception& error) {
        std::cerr << "gallery: " << options.FormFile << ": " << StringToUtf8(error.Message()) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "gallery: " << options.FormFile << ": " << error.what() << '\n';
    }
    form.reset();  // before the package that may hold its classes
    package.reset();
    SetWindowSystem(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever fails is reported; no exception leaves the program.
    try {
        TOptions options;
        if (const char* problem = ParseOptions(argc, argv, options)) return Usage(problem);
        if (options.Palette)
            return gallery::PrintPalette(gallery::PackageFile(), std::cout, std::cerr) ? 0 : 1;
        return Run(argc, argv, options);
    } catch (const std::exception& error) {
        std::cerr << "gallery: " << error.what() << '\n';
        return 1;
    }
}
