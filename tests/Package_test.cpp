// The package as a host sees it: libzelan.so opened with dlopen, its C entry
// points found with dlsym, its resources found through its own module handle.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/classes/BmpImage.h"
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/Resources.h"
#include "framework/rtl/Exceptions.h"
#include "package/UnitTable.h"
#include "package/ZelanPackage.h"

namespace zelan {
namespace {

// ---------------------------------------------------------------- unit table walk

std::vector<std::string> Log;

// Each instantiation is a function of its own, so the log shows which unit's routine ran.
template <int N>
void StartUp() {
    Log.push_back("start " + std::to_string(N));
}
template <int N>
void ShutDown() {
    Log.push_back("stop " + std::to_string(N));
}

// Runs StartUnits and StopUnits over a three-unit table. A has both routines, B has only a
// shut-down and C has only a start-up, so null routines must be skipped.
class UnitTableWalk : public testing::Test {
protected:
    // Log is a namespace-level vector shared by every test, so it is emptied before each one.
    void SetUp() override { Log.clear(); }

    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (const auto& unit : FUnits) counts.push_back(unit.UseCount);
        return counts;
    }

    // Each entry starts with UseCount 0, and the fixture is rebuilt for each test, so counts never
    // carry over.
    ZelanUnitEntry FUnits[3] = {
        {"A", &StartUp<0>, &ShutDown<0>, 0}, {"B", nullptr, &ShutDown<1>, 0}, {"C", &StartUp<2>, nullptr, 0}};
};

TEST_F(UnitTableWalk, StartsFirstToLastAndStopsLastToFirst) {
    package::StartUnits(FUnits);
    // Start-up walks the table first to last and skips B, which has no start-up. Shut-down walks
    // it last to first and skips C, which gives "stop 1" before "stop 0".
    EXPECT_EQ(Log, (std::vector<std::string>{"start 0", "start 2"}));
    package::StopUnits(FUnits);
    EXPECT_EQ(Log, (std::vector<std::string>{"start 0", "start 2", "stop 1", "stop 0"}));
}

TEST_F(UnitTableWalk, ShutDownRunsWhenTheLastUseIsReleasedAndOnlyThen) {
    package::StartUnits(FUnits);
    package::StartUnits(FUnits);
    // Each StartUnits raises every UseCount by one, but a start-up routine runs only on the step
    // from 0 to 1. StopUnits mirrors this: shut-down runs only on the step from 1 to 0.
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Log.size(), 2u) << "a second use must not start a unit again";

    package::StopUnits(FUnits);
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Log.size(), 2u) << "a unit still in use was shut down";

    package::StopUnits(FUnits);
    package::StopUnits(FUnits);  // one release too many
    // The extra release leaves the counts at 0 rather than below, and no shut-down runs a second
    // time.
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Log, (std::vector<std::string>{"start 0", "start 2", "stop 1", "stop 0"}));
}

TEST_F(UnitTableWalk, StartsAgainAfterAFullShutDown) {
    package::StartUnits(FUnits);
    package::StopUnits(FUnits);
    package::StartUnits(FUnits);
    // Once the counts are back at 0, a new StartUnits runs the start-up routines again in the same
    // order.
    EXPECT_EQ(Log, (std::vector<std::string>{"start 0", "start 2", "stop 1", "stop 0", "start 0", "start 2"}));
    EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
}

// ---------------------------------------------------------------- the loaded package

using TProc = void (*)();

// Owns one dlopen handle of the package for its lifetime. RTLD_NOW makes the load fail at once on
// an unresolved symbol, and RTLD_LOCAL keeps the package's symbols out of the global scope.
// Copying is deleted because two copies would dlclose the same handle.
class TPackageLibrary {
public:
    TPackageLibrary() : FHandle(dlopen(ZELAN_PACKAGE_FILE, RTLD_NOW | RTLD_LOCAL)) {}
    ~TPackageLibrary() { Close(); }
    TPackageLibrary(const TPackageLibrary&) = delete;
    TPackageLibrary& operator=(const TPackageLibrary&) = delete;

    bool IsOpen() const { return FHandle != nullptr; }
    void* Symbol(const std::string& name) const { return dlsym(FHandle, name.c_str()); }
    // Call and Table cast the looked-up symbol and call it directly, so the name must be exported.
    void Call(const std::string& name) const { reinterpret_cast<TProc>(Symbol(name))(); }
    const ZelanPackageInfoTable* Table() const {
        using TGetTable = const ZelanPackageInfoTable* (*)();
        return reinterpret_cast<TGetTable>(Symbol("GetPackageInfoTable"))();
    }
    // The handle is found from the address of the exported Initialize, so it names the package
    // module and not the host.
    HMODULE Module() const { return ModuleFromAddress(Symbol("Initialize")); }
    // Nulling the handle after dlclose makes a later Close, or the destructor, do nothing.
    void Close() {
        if (FHandle != nullptr) dlclose(FHandle);
        FHandle = nullptr;
    }

private:
    void* FHandle;
};

struct Unit {
    const char* name;
    const char16_t* componentClass;  // nullptr: the unit has no Register routine
};

// The package's units in start-up order, with the class each one registers.
const Unit Units[] = {
    {"SmartEdit_ZEL_UNT_ZEL", u"TSmartEdit_ZEL"},
    {"Message_ZEL_UNT", nullptr},
    {"Sharing_UNT", nullptr},
    {"SmartSettingManager_ZEL_UNT", u"TSmartSettingManager_ZEL"},
    {"Alphabetic_ZEL_UNT", nullptr},
    {"UFaDate", nullptr},
    {"SmartAdvButton_ZEL_UNT", u"TSmartAdvButton_ZEL"},
    {"SmartScrollBox_ZEL_UNT", u"TSmartScrollBox_ZEL"},
    {"SmartSearchCheckComboBox_ZEL_UNT", u"TSmartSearchCheckComboBox_ZEL"},
    {"SmartEditSearch_ZEL_UNT", u"TSmartEditSearch_ZEL"},
    {"SmartSpin_ZEL_UNT", nullptr},
    {"SmartComboControl_ZEL_UNT", u"TSmartComboControl_ZEL"},
    {"SmartCheckComboBox_ZEL_UNT", u"TSmartCheckComboBox_ZEL"},
    {"SmartMemo_ZEL_UNT", u"TSmartMemo_ZEL"},
    {"SmartPanel_ZEL_UNT", u"TSmartPanel_ZEL"},
    {"SmartRadioButton_ZEL_UNT", u"TSmartRadioButton_ZEL"},
    {"SmartLabel_ZEL_UNT", u"TSmartLabel_ZEL"},
    {"SmartCheckBox_ZEL_UNT", u"TSmartCheckBox_ZEL"},
    {"SmartComboBox_ZEL_UNT", u"TSmartComboBox_ZEL"},
    {"SmartFaDate_ZEL_UNT", nullptr},
    {"SmartDateEdit_ZEL_UNT", u"TDateEdit"},
    {"SmartEdit_ZEL_UNT", u"TSmartEdit"},
};

// The page that PackagePalette and HasPackagePage look for.
constexpr StringView PalettePage = u"Zelan Components";

// The class names on the package's palette page, in order; none when the page is absent.
std::vector<String> PackagePalette() {
    // Only the first page with that name is read. An empty page gives the same empty list as a
    // missing one, which is why HasPackagePage is separate.
    for (const auto& page : PalettePages()) {
        if (page.Name != PalettePage) continue;
        std::vector<String> names;
        for (TComponentClass c : page.Classes) names.push_back(c->ClassName());
        return names;
    }
    return {};
}

bool HasPackagePage() {
    for (const auto& page : PalettePages())
        if (page.Name == PalettePage) return true;
    return false;
}

// Reads each UseCount through the table that the loaded library returns, so the counts reflect the
// library's own state.
std::vector<int> UseCounts(const TPackageLibrary& package) {
    const auto* table = package.Table();
    std::vector<int> counts;
    for (int i = 0; i < table->UnitCount; ++i) counts.push_back(table->Units[i].UseCount);
    return counts;
}

// Calls each unit's Register in unit order, as a form designer does. Each call
// adds nothing (its component is not built yet) or exactly the unit's class
// at the end of the page.
void RegisterAllUnits(const TPackageLibrary& package) {
    for (const Unit& unit : Units) {
        void* routine = package.Symbol(std::string(unit.name) + "_Register");
        // A Register routine must be exported exactly when the unit has a component class. A fatal
        // failure here returns from this helper only, not from the calling test.
        ASSERT_EQ(routine != nullptr, unit.componentClass != nullptr) << unit.name;
        if (routine == nullptr) continue;
        auto before = PackagePalette();
        reinterpret_cast<TProc>(routine)();
        auto after = PackagePalette();
        // An unchanged palette is allowed, as on a second call when the class is already there.
        // Any change must be exactly the unit's class added at the end.
        if (after != before) {
            before.push_back(unit.componentClass);
            EXPECT_EQ(after, before) << unit.name << " put something else on the palette";
        }
    }
}

TEST(PackageLibrary, LoadsRegistersFinalizesAndUnloadsTwiceInOneProcess) {
    // Loading twice in one process checks that an unload leaves nothing that breaks the next load.
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        TPackageLibrary package;
        ASSERT_TRUE(package.IsOpen()) << dlerror();
        HMODULE module = package.Module();
        // The resources are reachable right after dlopen, before Initialize is called.
        EXPECT_NE(FindResource(module, u"CALC", TResourceType::rtRCData), nullptr) << "attach lends the resources";
        EXPECT_NE(ModuleFileName(module).find("libzelan.so"), std::string::npos);

        const auto* table = package.Table();
        // The unit table must list the same units as Units, in the same order, since the names are
        // compared index by index.
        ASSERT_EQ(table->UnitCount, static_cast<int>(std::size(Units)));
        for (int i = 0; i < table->UnitCount; ++i) EXPECT_STREQ(table->Units[i].Name, Units[i].name);
        // The counts start at 0 on each load, the second included, so nothing survives from the
        // first load.
        EXPECT_EQ(UseCounts(package), std::vector<int>(std::size(Units), 0)) << "a fresh load starts from zero";

        // A designer may finalize and initialize again without unloading.
        for (int round = 1; round <= 2; ++round) {
            package.Call("Initialize");
            // One Initialize sets every count to 1.
            EXPECT_EQ(UseCounts(package), std::vector<int>(std::size(Units), 1));
            RegisterAllUnits(package);
            auto registered = PackagePalette();
            RegisterAllUnits(package);
            // Register must skip a class that is already on the page.
            EXPECT_EQ(PackagePalette(), registered) << "registering twice must not add a class twice";
            package.Call("Finalize");
            EXPECT_EQ(UseCounts(package), std::vector<int>(std::size(Units), 0));
            // Finalize must remove the page itself, not just empty it.
            EXPECT_FALSE(HasPackagePage()) << "Finalize leaves the package's classes on the palette";
        }

        package.Close();
        // The handle taken before Close is used again as a lookup key, and after the unload it
        // must find nothing.
        EXPECT_EQ(FindResource(module, u"CALC", TResourceType::rtRCData), nullptr)
            << "the library is still loaded, or its detach left its resources registered";
    }
}

// Unloading alone, with no Finalize, must still remove the palette page and the resources.
TEST(PackageLibrary, UnloadingWithoutFinalizeLeavesNothingBehind) {
    TPackageLibrary package;
    ASSERT_TRUE(package.IsOpen()) << dlerror();
    HMODULE module = package.Module();
    package.Call("Initialize");
    RegisterAllUnits(package);
    package.Close();
    EXPECT_FALSE(HasPackagePage());
    EXPECT_EQ(FindResource(module, u"CALC", TResourceType::rtRCData), nullptr);
}

// Two Initialize calls give every unit a count of 2. The first Finalize only lowers the counts to
// 1 and leaves the registered classes in place, and the next two calls leave every count at 0.
TEST(PackageLibrary, AUnitShutsDownOnlyWhenItsLastUseIsReleased) {
    TPackageLibrary package;
    ASSERT_TRUE(package.IsOpen()) << dlerror();
    const std::vector<int> none(std::size(Units), 0), once(std::size(Units), 1), twice(std::size(Units), 2);
    package.Call("Initialize");
    package.Call("Initialize");
    EXPECT_EQ(UseCounts(package), twice);
    RegisterAllUnits(package);
    auto registered = PackagePalette();
    package.Call("Finalize");
    EXPECT_EQ(UseCounts(package), once);
    EXPECT_EQ(PackagePalette(), registered) << "a unit still in use withdrew its class";
    package.Call("Finalize");
    package.Call("Finalize");
    EXPECT_EQ(UseCounts(package), none);
}

TEST(PackageLibrary, ExportsItsEntryPointsAndHidesItsInternals) {
    TPackageLibrary package;
    ASSERT_TRUE(package.IsOpen()) << dlerror();
    // These three C entry points are the ones a host looks up with dlsym.
    for (const char* name : {"Initialize", "Finalize", "GetPackageInfoTable"})
        EXPECT_NE(package.Symbol(name), nullptr) << name;
    // zelan::resources::PackageResources()
    EXPECT_EQ(package.Symbol("_ZN5zelan9resources16PackageResourcesEv"), nullptr);
    // zelan::Sharing_UNT::LightenColor(TColor, TColor, bool): the core units travel inside the package.
    EXPECT_NE(package.Symbol("_ZN5zelan11Sharing_UNT12LightenColorEiib"), nullptr);
}

// ---------------------------------------------------------------- the package's resources

class PackageResources : public testing::Test {
protected:
    // The library stays open for the whole suite and is closed once in TearDownTestSuite. The
    // pointer is static because the suite hooks are static.
    static void SetUpTestSuite() {
        Library = new TPackageLibrary;
        ASSERT_TRUE(Library->IsOpen()) << dlerror();
        Module = Library->Module();
    }
    static void TearDownTestSuite() {
        delete Library;
        Library = nullptr;
    }

    static TPackageLibrary* Library;
    static HMODULE Module;
};

TPackageLibrary* PackageResources::Library = nullptr;
HMODULE PackageResources::Module{};

TEST_F(PackageResources, ControlsFindTheirGlyphsInAnyLetterCase) {
    // The names are given in mixed case while the resources are named in capitals, so the lookup
    // must ignore letter case.
    for (StringView name : {u"Calc", u"calendar_M", u"calendar_S", u"SpinUp", u"SpinDown", u"plus", u"Select"})
        EXPECT_NO_THROW(LoadResourceBitmap(Module, name)) << StringToUtf8(name);
}

TEST_F(PackageResources, AreFoundThroughThePackageModuleOnly) {
    // Takes the test program's own module from the address of one of its functions. Since
    // resources are looked up per module, the host finds none of the package's.
    HMODULE host = ModuleFromAddress(reinterpret_cast<const void*>(&HasPackagePage));
    ASSERT_NE(host, Module);
    EXPECT_EQ(FindResource(host, u"CALC", TResourceType::rtRCData), nullptr);
    EXPECT_THROW(LoadResourceBitmap(host, u"Calc"), EResNotFound);
    try {
        LoadResourceBitmap(Module, u"NoSuchGlyph");
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        // The message names the missing resource as it was asked for.
        EXPECT_EQ(e.Message(), u"Resource NoSuchGlyph not found");
    }
}

struct Glyph {
    const char16_t* name;
    TResourceType type;
    int language;
    int width;
    int height;
    int bits;
};

// Lets googletest print a parameter by its resource name.
void PrintTo(const Glyph& g, std::ostream* os) { *os << StringToUtf8(g.name); }

// Shares the suite's open library and module, and takes one Glyph per test.
class PackageGlyph : public PackageResources, public testing::WithParamInterface<Glyph> {};

TEST_P(PackageGlyph, DecodesWithItsSizeAndDepth) {
    const Glyph& g = GetParam();
    const auto* entry = FindResource(Module, g.name, g.type);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Language, g.language);
    // The resource bytes are decoded as a BMP file, which gives the width, height and bit depth to
    // check.
    TBmpImage image = TBmpImage::FromBmpFile(entry->Bytes());
    EXPECT_EQ(image.Width(), g.width);
    EXPECT_EQ(image.Height(), g.height);
    EXPECT_EQ(image.BitCount(), g.bits);
}

constexpr auto Raw = TResourceType::rtRCData;
// The last argument names each generated test after its resource name.
INSTANTIATE_TEST_SUITE_P(
    All, PackageGlyph,
    testing::Values(Glyph{u"CALC", Raw, 1065, 16, 16, 24}, Glyph{u"CALENDAR_M", Raw, 1065, 16, 16, 24},
                    Glyph{u"CALENDAR_S", Raw, 1065, 16, 16, 24}, Glyph{u"PLUS", Raw, 1065, 16, 16, 24},
                    Glyph{u"DELETE", Raw, 1065, 25, 25, 24}, Glyph{u"EDIT", Raw, 1065, 25, 25, 24},
                    Glyph{u"EXIT", Raw, 1065, 25, 25, 24}, Glyph{u"NEW", Raw, 1065, 25, 25, 24},
                    Glyph{u"PREVIEW", Raw, 1065, 25, 25, 24}, Glyph{u"PRINT", Raw, 1065, 25, 25, 24},
                    Glyph{u"PRINTLIST", Raw, 1065, 25, 25, 24}, Glyph{u"REVIEW", Raw, 1065, 25, 25, 24},
                    Glyph{u"SAVE", Raw, 1065, 25, 25, 24}, Glyph{u"SELECT", Raw, 1065, 25, 25, 24},
                    Glyph{u"SPINUP", TResourceType::rtBitmap, 1033, 9, 6, 4},
                    Glyph{u"SPINDOWN", TResourceType::rtBitmap, 1033, 9, 6, 4}),
    [](const auto& info) { return StringToUtf8(info.param.name); });

// '#' black, '.' olive.
std::vector<std::string> Picture(const TBmpImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) {
            std::uint32_t p = image.Pixel(x, y);
            // Any pixel that is neither of the two exact colours shows as '?', so a wrong colour
            // is visible in the failure message.
            row += p == 0xFF000000u ? '#' : p == 0xFF808000u ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(PackageResources, SpinGlyphsAreBlackTrianglesOnOlive) {
    // The up glyph's triangle widens downwards from one pixel to seven, with a blank row above and
    // below it. The down glyph is the same shape flipped.
    EXPECT_EQ(Picture(LoadResourceBitmap(Module, u"SpinUp")),
              (std::vector<std::string>{".........", "....#....", "...###...", "..#####..", ".#######.",
                                        "........."}));
    EXPECT_EQ(Picture(LoadResourceBitmap(Module, u"SpinDown")),
              (std::vector<std::string>{".........", ".#######.", "..#####..", "...###...", "....#....",
                                        "........."}));
}

TEST_F(PackageResources, TheIconHoldsSevenSizes) {
    // Each image in the group icon must be square and 24-bit. The top byte of a pixel is its
    // alpha, which must be 0 in the corner and 0xFF in the middle.
    auto images = ReadIconImages(LoadResourceData(Module, u"MainIcon", TResourceType::rtGroupIcon));
    std::vector<int> sizes;
    for (const auto& image : images) {
        sizes.push_back(image.Width());
        EXPECT_EQ(image.Height(), image.Width());
        EXPECT_EQ(image.BitCount(), 24);
        int last = image.Width() - 1;
        EXPECT_EQ(image.Pixel(0, 0) >> 24, 0u) << "rounded corner is transparent at " << last + 1;
        EXPECT_EQ(image.Pixel(last / 2, last / 2) >> 24, 0xFFu) << "middle is opaque at " << last + 1;
    }
    // The sizes are checked in the order the group holds them, largest first.
    EXPECT_EQ(sizes, (std::vector<int>{256, 128, 64, 48, 32, 24, 16}));
}

TEST_F(PackageResources, StringTableAndVersionRecord) {
    // IDs 65520 and 65521 hold the same text, and 65522 reads back as an empty string.
    EXPECT_EQ(LoadResString(Module, 65520), u"There is no room for Selected");
    EXPECT_EQ(LoadResString(Module, 65521), u"There is no room for Selected");
    EXPECT_EQ(LoadResString(Module, 65522), u"");
    auto version = LoadResourceData(Module, u"VS_VERSION_INFO", TResourceType::rtVersion);
    // The version record is read as text, with one Key=Value line per field.
    std::string text(version.begin(), version.end());
    EXPECT_NE(text.find("FileVersion=1.0.0.0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ProductVersion=1.0.0.0\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace zelan
