/*
 * Ties a data module's lifetime to the global roots: the constructor registers it and the
 * destructor unregisters it, raising OnDestroy before that and freeing the owned components after.
 */
#include "framework/classes/DataModule.h"

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/GlobalRoots.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TDataModule)

TDataModule::TDataModule(TComponent* AOwner) : TComponent(AOwner) { RegisterGlobalRoot(this); }

TDataModule::~TDataModule() {
    // OnDestroy runs first, while the owned components still exist.
    DoDestroy();
    // No look-up finds the module while what it owns goes.
    UnRegisterGlobalRoot(this);
    DestroyComponents();
}

void TDataModule::DefineProperties(TPropertyDefiner<TDataModule>& p) {
    p.Property(u"OnCreate", &TDataModule::GetOnCreate, &TDataModule::SetOnCreate);
    p.Property(u"OnDestroy", &TDataModule::GetOnDestroy, &TDataModule::SetOnDestroy);
}

void TDataModule::ReadFormData(std::string_view data, const TReadOptions& options) {
    ReadComponentInto(this, data, options);
    // OnCreate follows the read, so its handler sees every component loaded.
    DoCreate();
}

void TDataModule::DoCreate() {
    if (FOnCreate) FOnCreate(this);
}

void TDataModule::DoDestroy() {
    if (FOnDestroy) FOnDestroy(this);
}

}  // namespace zelan
