#pragma once
// Method references of the controls: std::function whose first argument is
// the sender. An event property holds one; an empty one means "no handler".

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/classes/Enums.h"
#include "framework/classes/Types.h"
#include "framework/rtl/SysUtils.h"
#include "framework/rtl/UString.h"

namespace zelan {

class TObject;

namespace detail {
template <class F>
inline constexpr bool IsStdFunction = false;
template <class Sig>
inline constexpr bool IsStdFunction<std::function<Sig>> = true;
}  // namespace detail

// Keys and buttons held during an input event.
ZELAN_ENUM(TShiftStateItem, std::uint8_t, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TSet<TShiftStateItem>;

ZELAN_ENUM(TMouseButton, std::uint8_t, mbLeft, mbRight, mbMiddle)

// What closing a form does.
ZELAN_ENUM(TCloseAction, std::uint8_t, caNone, caHide, caFree, caMinimize)

using TNotifyEvent = std::function<void(TObject* Sender)>;
// A handler refuses or consumes a key by setting it to 0.
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, Char& Key)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// Event handlers most objects never set, kept in a block made when the first
// is set; until then reading sees an empty block, so an object without
// handlers pays one pointer for them.
template <class T>
class THandlerBlock {
public:
    const T& Get() const {
        // Never destroyed, as objects may outlive static destruction.
        static const T* const none = new T;
        return FBlock != nullptr ? *FBlock : *none;
    }
    T& Edit() {
        if (FBlock == nullptr) FBlock = std::make_unique<T>();
        return *FBlock;
    }

private:
    std::unique_ptr<T> FBlock;
};

}  // namespace zelan
