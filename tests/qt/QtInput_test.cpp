// Qt's keys, modifiers and buttons in the framework's terms.

#include <gtest/gtest.h>

#include "framework/backends/qt/QtInput.h"
#include "framework/ui/Controls.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

struct TKeyCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    unsigned XKeyCode;
    bool TypesText;
    Word Expected;
};

void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

class VirtualKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(VirtualKeyTest, MapsToTheClassicCode) {
    const TKeyCase& c = GetParam();
    EXPECT_EQ(VirtualKeyOf(c.QtKey, c.Modifiers, c.XKeyCode, c.TypesText), c.Expected) << c.Name;
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(
        TKeyCase{"LatinLetter", Qt::Key_A, None, 38, true, 'A'},
        TKeyCase{"ShiftedLetterIsTheSameKey", Qt::Key_Z, Qt::ShiftModifier, 52, true, 'Z'},
        TKeyCase{"Digit", Qt::Key_7, None, 16, true, '7'},
        // Under a Persian layout Qt reports the letter (sheen on the A key).
        TKeyCase{"PersianLetterByItsKey", 0x0634, None, 38, true, 'A'},
        TKeyCase{"PersianDigitByItsKey", 0x06F7, None, 16, true, '7'},
        TKeyCase{"PersianLetterWithoutKeyCode", 0x0634, None, 0, true, VK_PACKET},
        TKeyCase{"UnknownKeyTypingNothing", 0x01001234, None, 0, false, 0},
        TKeyCase{"KeypadDigit", Qt::Key_4, Keypad, 83, true, VK_NUMPAD4},
        TKeyCase{"KeypadPlus", Qt::Key_Plus, Keypad, 86, true, VK_ADD},
        TKeyCase{"KeypadDecimal", Qt::Key_Period, Keypad, 91, true, VK_DECIMAL},
        TKeyCase{"KeypadEnter", Qt::Key_Enter, Keypad, 104, true, VK_RETURN},
        TKeyCase{"Return", Qt::Key_Return, None, 36, true, VK_RETURN},
        TKeyCase{"ShiftTabIsTab", Qt::Key_Backtab, Qt::ShiftModifier, 23, false, VK_TAB},
        TKeyCase{"F12", Qt::Key_F12, Qt::ControlModifier, 96, false, VK_F12},
        TKeyCase{"Delete", Qt::Key_Delete, None, 119, true, VK_DELETE},
        TKeyCase{"Left", Qt::Key_Left, None, 113, false, VK_LEFT},
        TKeyCase{"Escape", Qt::Key_Escape, None, 9, true, VK_ESCAPE},
        TKeyCase{"Control", Qt::Key_Control, Qt::ControlModifier, 37, false, VK_CONTROL},
        TKeyCase{"CommaByKeyCode", Qt::Key_Comma, None, 59, true, 0xBC},
        TKeyCase{"MinusWithoutKeyCode", Qt::Key_Minus, None, 0, true, 0xBD},
        TKeyCase{"ShiftedDigitWithoutKeyCode", Qt::Key_Exclam, Qt::ShiftModifier, 0, true, '1'}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.Name); });

TEST(QtInputTest, ModifiersAndButtonsBecomeTheShiftState) {
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier), (TShiftState{ssShift, ssCtrl}));
    EXPECT_EQ(ShiftStateOf(Qt::AltModifier | Qt::MetaModifier), TShiftState{ssAlt});
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier, Qt::LeftButton | Qt::MiddleButton), (TShiftState{ssLeft, ssMiddle}));
    EXPECT_EQ(ShiftStateOf(Qt::ControlModifier, Qt::RightButton), (TShiftState{ssCtrl, ssRight}));
}

TEST(QtInputTest, DeleteTypesNoCharacterButBackspaceAndLettersDo) {
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QKeyEvent persian(QEvent::KeyPress, 0x0634, Qt::NoModifier, QString(QChar(0x0634)));
    EXPECT_EQ(CharactersOf(del), String());
    EXPECT_EQ(CharactersOf(backspace), String(u"\b"));
    EXPECT_EQ(CharactersOf(persian), String(u"\u0634"));
}

TEST(QtInputTest, MouseButtonsAndCursors) {
    EXPECT_EQ(MouseButtonOf(Qt::LeftButton), mbLeft);
    EXPECT_EQ(MouseButtonOf(Qt::RightButton), mbRight);
    EXPECT_EQ(MouseButtonOf(Qt::MiddleButton), mbMiddle);
    EXPECT_EQ(MouseButtonOf(Qt::BackButton), std::nullopt);
    EXPECT_EQ(CursorShapeOf(crIBeam), Qt::IBeamCursor);
    EXPECT_EQ(CursorShapeOf(crHandPoint), Qt::PointingHandCursor);
    EXPECT_EQ(CursorShapeOf(crDefault), Qt::ArrowCursor);
}

}  // namespace
}  // namespace zelan
