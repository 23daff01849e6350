#pragma once
// TTimer: a component that raises OnTimer every Interval milliseconds of the
// application's clock while it is Enabled and has a handler. An interval of
// 0 never fires. Changing Interval, Enabled or OnTimer starts the count
// again from now.

#include <cstdint>

#include "framework/classes/Component.h"
#include "framework/classes/Events.h"

namespace zelan {

template <class T>
class TPropertyDefiner;

class TTimer : public TComponent {
    ZELAN_COMPONENT(TTimer, TComponent)

public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    static void DefineProperties(TPropertyDefiner<TTimer>& p);

    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool value);
    // Milliseconds, 1000 by default; negative values are stored as 0.
    int GetInterval() const { return FInterval; }
    void SetInterval(int value);
    const TNotifyEvent& GetOnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent value);

    // True while the timer is scheduled on the application's clock.
    bool Running() const { return FTimerId != 0; }

protected:
    // Raises OnTimer.
    virtual void Timer();

private:
    void UpdateTimer();

    bool FEnabled = true;
    int FInterval = 1000;
    TNotifyEvent FOnTimer;
    std::uint64_t FTimerId = 0;
};

}  // namespace zelan
