#include "apps/gallery/Gallery.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/rtl/Exceptions.h"
#include "package/ZelanPackage.h"

namespace zelan::gallery {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EReadError(u"Cannot open file \"" + Utf8ToString(path) + u"\"");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

// Text fit for the terminal.
std::string Out(StringView text) { return StringToUtf8(text); }

THandlerTable MakeHandlers() {
    THandlerTable table;
    // A Persian message in a right-to-left box, as the application would show it.
    table.Add<TNotifyEvent>(u"SaveClick", [](TObject*) {
        Application->MessageBox(u"اطلاعات فاکتور ذخیره شد.", u"فاکتور فروش",
                                MB_OK | MB_ICONINFORMATION | MB_RTLREADING);
    });
    table.Add<TNotifyEvent>(u"CloseClick", [](TObject* sender) {
        if (TCustomForm* form = GetParentForm(dynamic_cast<TControl*>(sender))) form->Close();
    });
    return table;
}

template <class F>
F Symbol(void* library, const std::string& name) {
    return reinterpret_cast<F>(dlsym(library, name.c_str()));
}

}  // namespace

std::string DefaultFormFile() { return ZELAN_GALLERY_FORM_FILE; }

const THandlerTable& Handlers() {
    static const THandlerTable table = MakeHandlers();
    return table;
}

TCustomForm* LoadForm(const std::string& path) {
    TReadOptions options;
    options.Handlers = &Handlers();
    TComponent* read = ReadComponent(ReadFile(path), Application, options);
    if (auto* form = dynamic_cast<TCustomForm*>(read)) return form;
    delete read;
    throw EReadError(u"The form file holds no form: " + Utf8ToString(path));
}

std::string PackageFile() {
    std::filesystem::path beside = ProgramDirectory() / "libzelan.so";
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return beside.string();
    return ZELAN_GALLERY_PACKAGE_FILE;
}

bool PrintPalette(const std::string& path, std::ostream& out, std::ostream& errors) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        errors << "gallery: cannot load the package: " << dlerror() << '\n';
        return false;
    }
    auto initialize = Symbol<void (*)()>(library, "Initialize");
    auto finalize = Symbol<void (*)()>(library, "Finalize");
    auto table = Symbol<const ZelanPackageInfoTable* (*)()>(library, "GetPackageInfoTable");
    if (initialize == nullptr || finalize == nullptr || table == nullptr) {
        errors << "gallery: " << path << " is not the Zelan package\n";
        dlclose(library);
        return false;
    }
    initialize();
    const ZelanPackageInfoTable* info = table();
    for (int i = 0; i < info->UnitCount; ++i)
        if (auto reg = Symbol<ZelanUnitProc>(library, std::string(info->Units[i].Name) + "_Register")) reg();
    for (const TPalettePage& page : PalettePages()) {
        out << Out(page.Name) << ':';
        for (TComponentClass cls : page.Classes) out << ' ' << Out(cls->ClassName());
        out << '\n';
    }
    finalize();
    dlclose(library);
    return true;
}

}  // namespace zelan::gallery
