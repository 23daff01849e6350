/* The C interface of libzelan.so, for hosts and form designers that load the
 * package at run time (dlopen, then dlsym by these names). Plain C so that any
 * host can read it. */
#ifndef ZELAN_PACKAGE_H
#define ZELAN_PACKAGE_H

#ifdef __cplusplus
extern "C" {
#endif

#define ZELAN_EXPORT __attribute__((visibility("default")))

typedef void (*ZelanUnitProc)(void);

/* One unit of the package. Start-up runs on a unit's first use, shut-down when
 * its last use is released; either may be NULL (no work). */
typedef struct ZelanUnitEntry {
    const char* Name;
    ZelanUnitProc StartUp;
    ZelanUnitProc ShutDown;
    int UseCount;
} ZelanUnitEntry;

/* The units in start-up order, which is also the order in which a form
 * designer calls their Register routines. */
typedef struct ZelanPackageInfoTable {
    int UnitCount;
    const ZelanUnitEntry* Units;
} ZelanPackageInfoTable;

/* Counts one use of every unit, in table order. Call once after loading. */
ZELAN_EXPORT void Initialize(void);
/* Releases one use of every unit, in reverse order; units whose last use goes
 * run their shut-down work, and the package's classes leave the palette with
 * them. Call before unloading; Initialize may follow again. */
ZELAN_EXPORT void Finalize(void);
/* The unit table; it lives as long as the library is loaded. */
ZELAN_EXPORT const ZelanPackageInfoTable* GetPackageInfoTable(void);

/* One routine per unit with a component class, named <Unit>_Register. Each puts
 * that unit's class on the palette page "Zelan Components". */
ZELAN_EXPORT void SmartEdit_ZEL_UNT_ZEL_Register(void);
ZELAN_EXPORT void SmartSettingManager_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartAdvButton_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartScrollBox_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartSearchCheckComboBox_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartEditSearch_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartComboControl_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartCheckComboBox_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartMemo_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartPanel_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartRadioButton_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartLabel_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartCheckBox_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartComboBox_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartDateEdit_ZEL_UNT_Register(void);
ZELAN_EXPORT void SmartEdit_ZEL_UNT_Register(void);

#ifdef __cplusplus
}
#endif

#endif
