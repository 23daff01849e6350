/*
 * Keeps one offscreen TQtWindowSystem for the whole test program: a gtest global environment
 * creates it and installs it with SetWindowSystem before the first test, then uninstalls and
 * destroys it after the last. System() hands tests that instance. ProcessEvents pumps Qt's queues
 * for a given time. The ink helpers count or locate pixels that stand out from a background colour
 * in a rendered image.
 */
#include "tests/qt/QtTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace zelan::qttest {
namespace {

// Static storage keeps the argument list alive for as long as the window system that receives it.
int Argc = 1;
char ProgramName[] = "zelan-qt-test";
char* Argv[] = {ProgramName, nullptr};

std::unique_ptr<TQtWindowSystem>& Instance() {
    static std::unique_ptr<TQtWindowSystem> instance;
    return instance;
}

class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Instance() = std::make_unique<TQtWindowSystem>(Argc, Argv, TQtDisplay::Offscreen);
        SetWindowSystem(Instance().get());
    }
    void TearDown() override {
        // The global pointer is cleared before the object it points at is destroyed, so it never
        // dangles.
        SetWindowSystem(nullptr);
        Instance().reset();
    }
};

[[maybe_unused]] const ::testing::Environment* const Registered =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

TQtWindowSystem& System() { return *Instance(); }

void ProcessEvents(int ms) {
    QElapsedTimer clock;
    clock.start();
    // The do-while runs at least once, so ProcessEvents(0) still delivers what is queued.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    } while (clock.elapsed() < ms);
}

bool IsInk(QRgb pixel, QRgb background) {
    // The distance is the sum of the channel differences, from 0 to 765: black on white gives 765,
    // which is ink, while a pixel off by 16 in each channel sums to 48, which is not.
    const int distance = std::abs(qRed(pixel) - qRed(background)) + std::abs(qGreen(pixel) - qGreen(background)) +
                         std::abs(qBlue(pixel) - qBlue(background));
    return distance > 48;
}

int InkCount(const QImage& image, const QRect& area, QRgb background) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y), background)) ++count;
    return count;
}

int RightmostInk(const QImage& image, const QRect& area, QRgb background) {
    // Scans columns from the right edge and returns the first one holding any ink.
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (IsInk(image.pixel(x, y), background)) return x;
    return -1;
}

int LeftmostInk(const QImage& image, const QRect& area, QRgb background) {
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (IsInk(image.pixel(x, y), background)) return x;
    return -1;
}

}  // namespace zelan::qttest
