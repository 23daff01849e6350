// The unit table, the exported start-up and shut-down entry points and one
// Register routine per unit with a component class.

#include <array>

#include "controls/SmartAdvButton_ZEL_UNT.h"
#include "controls/SmartCheckBox_ZEL_UNT.h"
#include "controls/SmartCheckComboBox_ZEL_UNT.h"
#include "controls/SmartComboBox_ZEL_UNT.h"
#include "controls/SmartComboControl_ZEL_UNT.h"
#include "controls/SmartDateEdit_ZEL_UNT.h"
#include "controls/SmartEditSearch_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT.h"
#include "controls/SmartEdit_ZEL_UNT_ZEL.h"
#include "controls/SmartLabel_ZEL_UNT.h"
#include "controls/SmartMemo_ZEL_UNT.h"
#include "controls/SmartPanel_ZEL_UNT.h"
#include "controls/SmartRadioButton_ZEL_UNT.h"
#include "controls/SmartScrollBox_ZEL_UNT.h"
#include "controls/SmartSearchCheckComboBox_ZEL_UNT.h"
#include "framework/classes/ClassRegistry.h"
#include "package/Package.h"
#include "package/UnitTable.h"
#include "package/ZelanPackage.h"
#include "style/SmartSettingManager_ZEL_UNT.h"

namespace zelan::package {
namespace {

// The units in start-up order, which is also the order of their Register calls.
enum TUnit {
    uSmartEdit_ZEL_UNT_ZEL,
    uMessage_ZEL_UNT,
    uSharing_UNT,
    uSmartSettingManager_ZEL_UNT,
    uAlphabetic_ZEL_UNT,
    uUFaDate,
    uSmartAdvButton_ZEL_UNT,
    uSmartScrollBox_ZEL_UNT,
    uSmartSearchCheckComboBox_ZEL_UNT,
    uSmartEditSearch_ZEL_UNT,
    uSmartSpin_ZEL_UNT,
    uSmartComboControl_ZEL_UNT,
    uSmartCheckComboBox_ZEL_UNT,
    uSmartMemo_ZEL_UNT,
    uSmartPanel_ZEL_UNT,
    uSmartRadioButton_ZEL_UNT,
    uSmartLabel_ZEL_UNT,
    uSmartCheckBox_ZEL_UNT,
    uSmartComboBox_ZEL_UNT,
    uSmartFaDate_ZEL_UNT,
    uSmartDateEdit_ZEL_UNT,
    uSmartEdit_ZEL_UNT,
    UnitCount
};

constexpr StringView PalettePage = u"Zelan Components";

// The class each unit puts on the palette: one case per registering unit whose
// component exists. Every other unit, and a unit whose component is not built
// yet, gives none.
TComponentClass UnitClass(TUnit unit) {
    switch (unit) {
        case uSmartEdit_ZEL_UNT_ZEL: return SmartEdit_ZEL_UNT_ZEL::TSmartEdit_ZEL::StaticClass();
        case uSmartEdit_ZEL_UNT: return SmartEdit_ZEL_UNT::TSmartEdit::StaticClass();
        case uSmartSettingManager_ZEL_UNT: return SmartSettingManager_ZEL_UNT::TSmartSettingManager_ZEL::StaticClass();
        case uSmartAdvButton_ZEL_UNT: return SmartAdvButton_ZEL_UNT::TSmartAdvButton_ZEL::StaticClass();
        case uSmartScrollBox_ZEL_UNT: return SmartScrollBox_ZEL_UNT::TSmartScrollBox_ZEL::StaticClass();
        case uSmartEditSearch_ZEL_UNT: return SmartEditSearch_ZEL_UNT::TSmartEditSearch_ZEL::StaticClass();
        case uSmartSearchCheckComboBox_ZEL_UNT:
            return SmartSearchCheckComboBox_ZEL_UNT::TSmartSearchCheckComboBox_ZEL::StaticClass();
        case uSmartComboControl_ZEL_UNT: return SmartComboControl_ZEL_UNT::TSmartComboControl_ZEL::StaticClass();
        case uSmartCheckComboBox_ZEL_UNT: return SmartCheckComboBox_ZEL_UNT::TSmartCheckComboBox_ZEL::StaticClass();
        case uSmartMemo_ZEL_UNT: return SmartMemo_ZEL_UNT::TSmartMemo_ZEL::StaticClass();
        case uSmartPanel_ZEL_UNT: return SmartPanel_ZEL_UNT::TSmartPanel_ZEL::StaticClass();
        case uSmartRadioButton_ZEL_UNT: return SmartRadioButton_ZEL_UNT::TSmartRadioButton_ZEL::StaticClass();
        case uSmartLabel_ZEL_UNT: return SmartLabel_ZEL_UNT::TSmartLabel_ZEL::StaticClass();
        case uSmartCheckBox_ZEL_UNT: return SmartCheckBox_ZEL_UNT::TSmartCheckBox_ZEL::StaticClass();
        case uSmartComboBox_ZEL_UNT: return SmartComboBox_ZEL_UNT::TSmartComboBox_ZEL::StaticClass();
        case uSmartDateEdit_ZEL_UNT: return SmartDateEdit_ZEL_UNT::TDateEdit::StaticClass();
        default:
            return nullptr;
    }
}

// What each unit has put on the palette and not yet taken off. Plain pointers,
// so the library's detach code may still read them.
std::array<TComponentClass, UnitCount> OnPalette{};

void RegisterUnit(TUnit unit) {
    TComponentClass componentClass = UnitClass(unit);
    if (componentClass == nullptr || OnPalette[unit] != nullptr) return;
    RegisterComponents(String(PalettePage), {componentClass});
    OnPalette[unit] = componentClass;
}

void WithdrawUnit(TUnit unit) {
    if (OnPalette[unit] == nullptr) return;
    UnregisterComponents({OnPalette[unit]});
    OnPalette[unit] = nullptr;
}

// A registering unit's shut-down work: its class leaves the palette, which must
// not keep pointing into a library that may be unloaded next.
template <TUnit Unit>
void ShutDownRegisteringUnit() {
    WithdrawUnit(Unit);
}

// The date edit's unit also empties the month names its controls filled.
void ShutDownDateEditUnit() {
    WithdrawUnit(uSmartDateEdit_ZEL_UNT);
    SmartDateEdit_ZEL_UNT::ResetMonthNames();
}

// No unit has start-up work: every table of the package is constant data that
// exists from load. The calendar's name tables need no shut-down either: they
// are constants in static storage, freed once when the library unloads, so a
// Finalize followed by another Initialize finds them intact. A unit that fills
// data at run time (the date edit's month names) gets a shut-down routine that
// puts it back to its load-time state; none frees what static storage owns.
ZelanUnitEntry Units[UnitCount] = {
    {"SmartEdit_ZEL_UNT_ZEL", nullptr, &ShutDownRegisteringUnit<uSmartEdit_ZEL_UNT_ZEL>, 0},
    {"Message_ZEL_UNT", nullptr, nullptr, 0},
    {"Sharing_UNT", nullptr, nullptr, 0},
    {"SmartSettingManager_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartSettingManager_ZEL_UNT>, 0},
    {"Alphabetic_ZEL_UNT", nullptr, nullptr, 0},
    {"UFaDate", nullptr, nullptr, 0},
    {"SmartAdvButton_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartAdvButton_ZEL_UNT>, 0},
    {"SmartScrollBox_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartScrollBox_ZEL_UNT>, 0},
    {"SmartSearchCheckComboBox_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartSearchCheckComboBox_ZEL_UNT>, 0},
    {"SmartEditSearch_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartEditSearch_ZEL_UNT>, 0},
    {"SmartSpin_ZEL_UNT", nullptr, nullptr, 0},
    {"SmartComboControl_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartComboControl_ZEL_UNT>, 0},
    {"SmartCheckComboBox_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartCheckComboBox_ZEL_UNT>, 0},
    {"SmartMemo_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartMemo_ZEL_UNT>, 0},
    {"SmartPanel_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartPanel_ZEL_UNT>, 0},
    {"SmartRadioButton_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartRadioButton_ZEL_UNT>, 0},
    {"SmartLabel_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartLabel_ZEL_UNT>, 0},
    {"SmartCheckBox_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartCheckBox_ZEL_UNT>, 0},
    {"SmartComboBox_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartComboBox_ZEL_UNT>, 0},
    {"SmartFaDate_ZEL_UNT", nullptr, nullptr, 0},
    {"SmartDateEdit_ZEL_UNT", nullptr, &ShutDownDateEditUnit, 0},
    {"SmartEdit_ZEL_UNT", nullptr, &ShutDownRegisteringUnit<uSmartEdit_ZEL_UNT>, 0},
};

const ZelanPackageInfoTable InfoTable{UnitCount, Units};

}  // namespace

void WithdrawAllClasses() {
    for (int unit = UnitCount - 1; unit >= 0; --unit) WithdrawUnit(static_cast<TUnit>(unit));
}

}  // namespace zelan::package

using namespace zelan::package;

extern "C" {

void Initialize(void) { StartUnits(Units); }
void Finalize(void) { StopUnits(Units); }
const ZelanPackageInfoTable* GetPackageInfoTable(void) { return &InfoTable; }

void SmartEdit_ZEL_UNT_ZEL_Register(void) { RegisterUnit(uSmartEdit_ZEL_UNT_ZEL); }
void SmartSettingManager_ZEL_UNT_Register(void) { RegisterUnit(uSmartSettingManager_ZEL_UNT); }
void SmartAdvButton_ZEL_UNT_Register(void) { RegisterUnit(uSmartAdvButton_ZEL_UNT); }
void SmartScrollBox_ZEL_UNT_Register(void) { RegisterUnit(uSmartScrollBox_ZEL_UNT); }
void SmartSearchCheckComboBox_ZEL_UNT_Register(void) { RegisterUnit(uSmartSearchCheckComboBox_ZEL_UNT); }
void SmartEditSearch_ZEL_UNT_Register(void) { RegisterUnit(uSmartEditSearch_ZEL_UNT); }
void SmartComboControl_ZEL_UNT_Register(void) { RegisterUnit(uSmartComboControl_ZEL_UNT); }
void SmartCheckComboBox_ZEL_UNT_Register(void) { RegisterUnit(uSmartCheckComboBox_ZEL_UNT); }
void SmartMemo_ZEL_UNT_Register(void) { RegisterUnit(uSmartMemo_ZEL_UNT); }
void SmartPanel_ZEL_UNT_Register(void) { RegisterUnit(uSmartPanel_ZEL_UNT); }
void SmartRadioButton_ZEL_UNT_Register(void) { RegisterUnit(uSmartRadioButton_ZEL_UNT); }
void SmartLabel_ZEL_UNT_Register(void) { RegisterUnit(uSmartLabel_ZEL_UNT); }
void SmartCheckBox_ZEL_UNT_Register(void) { RegisterUnit(uSmartCheckBox_ZEL_UNT); }
void SmartComboBox_ZEL_UNT_Register(void) { RegisterUnit(uSmartComboBox_ZEL_UNT); }
void SmartDateEdit_ZEL_UNT_Register(void) { RegisterUnit(uSmartDateEdit_ZEL_UNT); }
void SmartEdit_ZEL_UNT_Register(void) { RegisterUnit(uSmartEdit_ZEL_UNT); }

}  // extern "C"
