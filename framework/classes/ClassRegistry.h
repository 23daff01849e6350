#pragma once
// The class registry (class name -> metaclass), through which form data
// creates components, and the component palette a form designer shows.
//
// ZELAN_IMPLEMENT_CLASS(TFoo), in TFoo's .cpp, defines TFoo::StaticClass()
// and registers TFoo for as long as its module is loaded. The registry's storage
// is made on first use, so registration from static initialisers is safe in
// any order, and lives until the last class leaves it, so a module whose
// static objects or detach code unregister at process exit still find it; a
// module that is unloaded takes its classes out again.

#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"

namespace zelan {

// Makes `cls` known by its name. A second class under a name already taken
// is kept behind the first and found only after the first is unregistered;
// registering the same class again changes nothing.
void RegisterClass(TClass cls);
void UnRegisterClass(TClass cls);
// The registered class of that name (letter case ignored), or null.
TClass GetClass(StringView name);
// The same, but raises EClassNotFound "Class TFoo not found" instead of null.
TClass FindClass(StringView name);

// Registers a class while it exists; ZELAN_IMPLEMENT_CLASS makes one per class.
class TClassRegistration {
public:
    explicit TClassRegistration(TClass cls) : FClass(cls) { RegisterClass(cls); }
    ~TClassRegistration() { UnRegisterClass(FClass); }
    TClassRegistration(const TClassRegistration&) = delete;
    TClassRegistration& operator=(const TClassRegistration&) = delete;

private:
    TClass FClass;
};

struct TPalettePage {
    String Name;
    std::vector<TComponentClass> Classes;
};

// Puts `classes` on palette page `page` (created at the end when new), in
// order, and registers them. A class already on the palette stays where it
// is. Raises EComponentError for an abstract class.
void RegisterComponents(const String& page, std::span<const TComponentClass> classes);
void RegisterComponents(const String& page, std::initializer_list<TComponentClass> classes);
// Takes `classes` off the palette; a page left empty disappears. A package
// calls it at finalization for what it registered, so no page keeps a
// pointer into an unloaded module.
void UnregisterComponents(std::span<const TComponentClass> classes);
void UnregisterComponents(std::initializer_list<TComponentClass> classes);
// Pages in the order they were first registered, classes in registration order.
// The reference holds until the next registration change.
const std::vector<TPalettePage>& PalettePages();

namespace detail {

template <class T>
concept HasOwnProperties = requires(TPropertyDefiner<T>& d) { T::DefineProperties(d); };

template <class T>
void DefineProperties(TPropList& list) {
    TPropertyDefiner<T> definer(list);
    T::DefineProperties(definer);
}

template <class T>
TComponent* Construct(TComponent* owner) {
    return new T(owner);
}

template <class T>
TClass MakeClassInfo(const char16_t* name) {
    using Base = typename T::inherited;
    static_assert(std::is_base_of_v<Base, T>, "ZELAN_CLASS names a base the class does not derive from");
    TClassInfo::TFactory factory = nullptr;
    if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
        factory = &Construct<T>;
    TClassInfo::TDefiner definer = nullptr;
    if constexpr (HasOwnProperties<T>) definer = &DefineProperties<T>;
    static const TClassInfo info(name, Base::StaticClass(), factory, definer);
    return &info;
}

}  // namespace detail
}  // namespace zelan

// Implements the ZELAN_CLASS declaration of class Name. Use it once, in the
// .cpp, in the namespace of the class.
#define ZELAN_IMPLEMENT_CLASS(Name)                                                              \
    ::zelan::TClass Name::StaticClass() { return ::zelan::detail::MakeClassInfo<Name>(u"" #Name); } \
    namespace {                                                                                  \
    const ::zelan::TClassRegistration zelanClassRegistration_##Name(Name::StaticClass());       \
    }
