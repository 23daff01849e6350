/*
 * Implements class metadata: creation through the class's factory, ancestry by walking parent
 * links, and a property list built on first use that chains to the parent's list. TObject's own
 * record is a function-local static, and instances reach their metadata through the virtual
 * ClassType.
 */
#include "framework/classes/Object.h"

#include "framework/classes/Component.h"
#include "framework/classes/Properties.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {

TClassInfo::TClassInfo(String name, TClass parent, TFactory factory, TDefiner definer)
    : FName(std::move(name)), FParent(parent), FFactory(factory), FDefiner(definer) {}

TClassInfo::~TClassInfo() = default;

TComponent* TClassInfo::Create(TComponent* owner) const {
    if (FFactory == nullptr) throw EComponentError(u"Cannot create an instance of abstract class " + FName);
    return FFactory(owner);
}

bool TClassInfo::InheritsFrom(TClass ancestor) const {
    // The walk starts at this class, so a class counts as its own ancestor. A null ancestor is
    // never matched and gives false.
    for (TClass c = this; c != nullptr; c = c->FParent)
        if (c == ancestor) return true;
    return false;
}

const TPropList& TClassInfo::Properties() const {
    if (!FProperties) {
        // Asking for the parent's list first builds the whole chain up to the root class.
        auto list = std::make_unique<TPropList>(FParent != nullptr ? &FParent->Properties() : nullptr);
        if (FDefiner != nullptr) FDefiner(*list);
        FProperties = std::move(list);
    }
    return *FProperties;
}

TClass TObject::StaticClass() {
    static const TClassInfo info(u"TObject", nullptr, nullptr, nullptr);
    return &info;
}

const String& TObject::ClassName() const { return ClassType()->ClassName(); }

bool TObject::InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

}  // namespace zelan
