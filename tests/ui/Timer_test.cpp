// Timers on the application's clock, driven by the headless virtual clock.

#include "framework/ui/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/backends/headless/HeadlessWindowSystem.h"

namespace zelan {
namespace {

using ::testing::ElementsAre;

class Timers : public ::testing::Test {
protected:
    // A timer that notes the clock each time it fires.
    TTimer* Logged(int interval, const char* name) {
        auto* t = new TTimer(&Owner);
        t->SetInterval(interval);
        t->SetOnTimer([this, name](TObject*) { Log.push_back(std::string(name) + "@" + std::to_string(WS.TickCount())); });
        return t;
    }

    THeadlessWindowSystem WS;
    TComponent Owner{nullptr};
    std::vector<std::string> Log;
};

TEST_F(Timers, EveryTickDueInTheIntervalRunsAtItsTimeInOrder) {
    Logged(300, "slow");
    Logged(200, "fast");
    WS.AdvanceTime(650);
    // At 600 both are due: the one started first runs first.
    EXPECT_THAT(Log, ElementsAre("fast@200", "slow@300", "fast@400", "slow@600", "fast@600"));
    EXPECT_EQ(WS.TickCount(), 650);
}

TEST_F(Timers, IntervalZeroOrNoHandlerOrDisabledNeverFires) {
    TTimer* zero = Logged(0, "zero");
    TTimer* disabled = Logged(100, "disabled");
    disabled->SetEnabled(false);
    auto* silent = new TTimer(&Owner);
    silent->SetInterval(100);
    WS.AdvanceTime(1000);
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(zero->Running());
    EXPECT_FALSE(disabled->Running());
    EXPECT_FALSE(silent->Running());
    EXPECT_EQ(WS.TimerRequest(), -1) << "nothing asked of the window system";
}

TEST_F(Timers, ChangingATimerCountsAfreshFromNow) {
    TTimer* t = Logged(100, "t");
    WS.AdvanceTime(150);
    t->SetInterval(400);  // at 150: next at 550
    WS.AdvanceTime(500);
    t->SetEnabled(false);
    WS.AdvanceTime(1000);
    t->SetEnabled(true);  // at 1650: next at 2050
    WS.AdvanceTime(400);
    EXPECT_THAT(Log, ElementsAre("t@100", "t@550", "t@2050"));
}

TEST_F(Timers, AHandlerMayRetuneOrFreeItsTimer) {
    // The auto-repeat pattern: a long first delay, then a short period.
    TTimer* repeat = Logged(400, "repeat");
    repeat->SetOnTimer([&](TObject*) {
        Log.push_back("repeat@" + std::to_string(WS.TickCount()));
        repeat->SetInterval(100);
    });
    auto* once = new TTimer(&Owner);
    once->SetInterval(250);
    once->SetOnTimer([&, once](TObject*) {
        Log.push_back("once@" + std::to_string(WS.TickCount()));
        delete once;
    });
    WS.AdvanceTime(650);
    EXPECT_THAT(Log, ElementsAre("once@250", "repeat@400", "repeat@500", "repeat@600"));
    EXPECT_EQ(Owner.ComponentCount(), 1);
}

TEST_F(Timers, TheWindowSystemIsAskedForTheNextDueTime) {
    TTimer* t = Logged(100, "t");
    EXPECT_EQ(WS.TimerRequest(), 100);
    WS.AdvanceTime(100);
    EXPECT_EQ(WS.TimerRequest(), 200);
    delete t;
    EXPECT_EQ(WS.TimerRequest(), -1);
}

TEST_F(Timers, ALateRunDoesNotMakeUpMissedTicks) {
    // A busy real loop may serve the timers late: each due timer then runs
    // once and counts its next interval from now.
    Logged(100, "t");
    WS.SkipTime(350);
    Application->RunDueTimers();
    WS.AdvanceTime(100);
    EXPECT_THAT(Log, ElementsAre("t@350", "t@450"));
}

}  // namespace
}  // namespace zelan
