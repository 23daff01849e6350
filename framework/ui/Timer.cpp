/*
 * Keeps at most one schedule per timer on the application's clock. Each setter that changes state
 * drops the old schedule and starts a new one when the interval is positive, the timer is enabled
 * and a handler is set; the schedule's callback raises OnTimer.
 */
#include "framework/ui/Timer.h"

#include <algorithm>

#include "framework/classes/ClassRegistry.h"
#include "framework/ui/Forms.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TTimer)

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
    if (FTimerId != 0) Application->StopTimer(FTimerId);
}

void TTimer::DefineProperties(TPropertyDefiner<TTimer>& p) {
    p.Property(u"Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled).Default(true);
    p.Property(u"Interval", &TTimer::GetInterval, &TTimer::SetInterval).Default(1000);
    p.Property(u"OnTimer", &TTimer::GetOnTimer, &TTimer::SetOnTimer);
}

void TTimer::SetEnabled(bool value) {
    if (FEnabled == value) return;
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(int value) {
    value = std::max(value, 0);
    if (FInterval == value) return;
    FInterval = value;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
    FOnTimer = std::move(value);
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Stopping first restarts the count. The id is cleared before StopTimer runs, so Running is
    // already false during that call.
    if (FTimerId != 0) Application->StopTimer(std::exchange(FTimerId, 0));
    // The callback captures this, so the destructor stops the schedule before the object goes
    // away.
    if (FInterval > 0 && FEnabled && FOnTimer) FTimerId = Application->StartTimer(FInterval, [this] { Timer(); });
}

void TTimer::Timer() {
    if (FOnTimer) FOnTimer(this);
}

}  // namespace zelan
