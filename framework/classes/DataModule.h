#pragma once
// A data module: a non-visual root that holds components several forms share
// (a setting manager, say). Forms refer to them in their form data as
// "Module.Component"; the module is registered as a root (GlobalRoots.h)
// for as long as it exists, so such references resolve whether the module is
// loaded before the forms or after them.

#include <string_view>

#include "framework/classes/Component.h"
#include "framework/classes/Events.h"
#include "framework/classes/FormData.h"

namespace zelan {

class TDataModule : public TComponent {
    ZELAN_COMPONENT(TDataModule, TComponent)

public:
    // An empty module, registered as a root.
    explicit TDataModule(TComponent* AOwner);
    // Raises OnDestroy, leaves the roots, then frees what it owns.
    ~TDataModule() override;
    static void DefineProperties(TPropertyDefiner<TDataModule>& p);

    const TNotifyEvent& GetOnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent value) { FOnCreate = std::move(value); }
    const TNotifyEvent& GetOnDestroy() const { return FOnDestroy; }
    void SetOnDestroy(TNotifyEvent value) { FOnDestroy = std::move(value); }

    // Reads form data into this module (its class must be the data's), then
    // raises OnCreate. A module class with a form file calls it from its
    // constructor; references from forms that wait for this module are set
    // by the read.
    void ReadFormData(std::string_view data, const TReadOptions& options = {});

protected:
    virtual void DoCreate();
    virtual void DoDestroy();

private:
    TNotifyEvent FOnCreate;
    TNotifyEvent FOnDestroy;
};

}  // namespace zelan
