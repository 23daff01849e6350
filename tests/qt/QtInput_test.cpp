// Qt's keys, modifiers and buttons in the framework's terms.

#include <gtest/gtest.h>

#include "framework/backends/qt/QtInput.h"
#include "framework/ui/Controls.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

// One row of the virtual-key table: a Qt key, its modifiers, the X key code (0 when none is
// known), whether the press types text, and the code VirtualKeyOf must return.
struct TKeyCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    unsigned XKeyCode;
    bool TypesText;
    Word Expected;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is printed as its
// case name.
void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

class VirtualKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(VirtualKeyTest, MapsToTheClassicCode) {
    const TKeyCase& c = GetParam();
    EXPECT_EQ(VirtualKeyOf(c.QtKey, c.Modifiers, c.XKeyCode, c.TypesText), c.Expected) << c.Name;
}

// Short aliases keep the table rows on one line each.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Keypad = Qt::KeypadModifier;

// The rows show that a layout's character with an X key code maps to its physical key (0x0634 with
// code 38 gives 'A'), while the same character with code 0 gives VK_PACKET. The keypad modifier
// selects the numpad codes, and Shift does not change the code (Backtab gives VK_TAB). A Latin key
// without a key code still resolves (Shift with Key_Exclam gives '1'). The naming lambda needs
// every Name to be unique and made only of letters, digits and underscores.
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
        TKeyCase{"CtrlWithPersianLetterByItsKey", 0x0632, Qt::ControlModifier, 54, true, 'C'},
        TKeyCase{"PersianPunctuationByItsKey", 0x06A9, None, 47, true, 0xBA},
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

// Keyboard modifiers and the optional mouse buttons merge into one set, and Meta adds nothing: Alt
// with Meta gives only ssAlt.
TEST(QtInputTest, ModifiersAndButtonsBecomeTheShiftState) {
    EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier), (TShiftState{ssShift, ssCtrl}));
    EXPECT_EQ(ShiftStateOf(Qt::AltModifier | Qt::MetaModifier), TShiftState{ssAlt});
    EXPECT_EQ(ShiftStateOf(Qt::NoModifier, Qt::LeftButton | Qt::MiddleButton), (TShiftState{ssLeft, ssMiddle}));
    EXPECT_EQ(ShiftStateOf(Qt::ControlModifier, Qt::RightButton), (TShiftState{ssCtrl, ssRight}));
}

// One row of the typing table: the key as Qt reports it, the virtual key already found for it, and
// the text the framework must type.
struct TCharCase {
    const char* Name;
    int QtKey;
    Qt::KeyboardModifiers Modifiers;
    QString Text;  // what Qt reports
    Word VirtualKey;
    String Expected;
};

// Prints only the case name when gtest shows a parameter.
void PrintTo(const TCharCase& c, std::ostream* os) { *os << c.Name; }

class CharactersTest : public ::testing::TestWithParam<TCharCase> {};

TEST_P(CharactersTest, TypeWhatTheClassicKeyboardTypes) {
    const TCharCase& c = GetParam();
    EXPECT_EQ(CharactersOf(c.Text, c.QtKey, c.Modifiers, c.VirtualKey), c.Expected) << c.Name;
}

constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers Alt = Qt::AltModifier;
const QString Sheen(QChar(0x0634));  // the Persian letter on the A key
const QString Zain(QChar(0x0632));   // on the C key
const QString Reh(QChar(0x0631));    // on the V key

// Plain text passes through, and Delete's 0x7f is dropped. With Ctrl, each expected code equals
// the virtual key minus 0x40, whatever Qt's text is: 'A' (0x41) gives 0x01, 'C' gives 0x03 and 'V'
// (0x56) gives 0x16. Ctrl with Enter gives a line feed, and Ctrl with Backspace gives 0x7f. Ctrl
// with a digit or an arrow types nothing, and so does any Alt.
INSTANTIATE_TEST_SUITE_P(
    Keys, CharactersTest,
    ::testing::Values(
        TCharCase{"PersianLetter", 0x0634, None, Sheen, 'A', u"\u0634"},
        TCharCase{"LatinLetter", Qt::Key_A, None, QStringLiteral("a"), 'A', u"a"},
        TCharCase{"DeleteTypesNothing", Qt::Key_Delete, None, QStringLiteral("\x7f"), VK_DELETE, u""},
        TCharCase{"Backspace", Qt::Key_Backspace, None, QStringLiteral("\b"), VK_BACK, u"\b"},
        // Qt gives the layout's letter as the text of Ctrl with a Persian key.
        TCharCase{"CtrlAUnderPersianIsSelectAllsCode", 0x0634, Ctrl, Sheen, 'A', u"\x01"},
        TCharCase{"CtrlCUnderPersian", 0x0632, Ctrl, Zain, 'C', u"\x03"},
        TCharCase{"CtrlVUnderPersian", 0x0631, Ctrl, Reh, 'V', u"\x16"},
        TCharCase{"CtrlAUnderLatin", Qt::Key_A, Ctrl, QStringLiteral("\x01"), 'A', u"\x01"},
        TCharCase{"CtrlShiftZ", Qt::Key_Z, Ctrl | Qt::ShiftModifier, QStringLiteral("\x1a"), 'Z', u"\x1a"},
        TCharCase{"CtrlBracketIsEscape", Qt::Key_BracketLeft, Ctrl, QStringLiteral("\x1b"), 0xDB, u"\x1b"},
        TCharCase{"CtrlEnterIsLineFeed", Qt::Key_Return, Ctrl, QStringLiteral("\r"), VK_RETURN, u"\n"},
        TCharCase{"CtrlBackspace", Qt::Key_Backspace, Ctrl, QStringLiteral("\b"), VK_BACK, u"\x7f"},
        TCharCase{"CtrlDigitTypesNothing", 0x06F1, Ctrl, QString(QChar(0x06F1)), '1', u""},
        TCharCase{"CtrlArrowTypesNothing", Qt::Key_Left, Ctrl, QString(), VK_LEFT, u""},
        TCharCase{"AltLetterTypesNothing", 0x0634, Alt, Sheen, 'A', u""},
        TCharCase{"CtrlAltLetterTypesNothing", 0x0634, Ctrl | Alt, Sheen, 'A', u""}),
    [](const ::testing::TestParamInfo<TCharCase>& info) { return std::string(info.param.Name); });

// The same inputs as the PersianLetter and CtrlAUnderPersian rows, passed as a QKeyEvent: the
// event overload must answer as the field-by-field one does.
TEST(QtInputTest, AKeyEventTypesItsText) {
    QKeyEvent persian(QEvent::KeyPress, 0x0634, Qt::NoModifier, Sheen);
    QKeyEvent ctrl(QEvent::KeyPress, 0x0634, Qt::ControlModifier, Sheen);
    EXPECT_EQ(CharactersOf(persian, 'A'), String(u"\u0634"));
    EXPECT_EQ(CharactersOf(ctrl, 'A'), String(u"\x01"));
}

// Only left, right and middle have a framework button, so Back gives std::nullopt; crDefault
// becomes the arrow.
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
