#include "framework/classes/Component.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "framework/classes/ClassRegistry.h"
#include "framework/classes/Prefetch.h"
#include "framework/rtl/Exceptions.h"
#include "framework/rtl/SysUtils.h"

namespace zelan {

ZELAN_IMPLEMENT_CLASS(TComponent)

detail::TOwnerTreeHook::TOwnerTreeHook(TComponent* component, bool declaresNotification) {
    if (!declaresNotification || component->FHearsOwnerTree) return;
    const bool wasOnPath = component->IsOnHearingPath();
    component->FHearsOwnerTree = true;
    if (!wasOnPath && component->FOwner != nullptr) component->FOwner->AddHearing(component);
}

namespace {

bool IsIdentStart(Char c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

// FNV-1a over the upper-cased units, alike for a stored name and a sought one.
template <class Text>
std::size_t HashName(const Text& name) {
    std::size_t h = 1469598103934665603ull;
    for (const auto c : name) h = (h ^ AsciiUpper(static_cast<Char>(c))) * 1099511628211ull;
    return h;
}

// A stored name against a sought one, ASCII letter case ignored as SameText does.
bool SameName(std::string_view stored, StringView name) {
    return stored.size() == name.size() &&
           std::equal(stored.begin(), stored.end(), name.begin(),
                      [](char a, Char b) { return AsciiUpper(static_cast<Char>(a)) == AsciiUpper(b); });
}

bool EqualName(std::string_view stored, StringView name) {
    return std::equal(stored.begin(), stored.end(), name.begin(), name.end(),
                      [](char a, Char b) { return static_cast<Char>(a) == b; });
}

}  // namespace

std::size_t detail::TNameIndex::Hash(StringView name) { return HashName(name); }

TComponent* detail::TNameIndex::Find(StringView name) const {
    if (FCount == 0) return nullptr;
    const std::size_t hash = Hash(name);
    for (std::size_t i = hash & FMask; FSlots[i].Component != nullptr; i = (i + 1) & FMask)
        if (FSlots[i].Hash == hash && SameName(FSlots[i].Component->FName, name)) return FSlots[i].Component;
    return nullptr;
}

void detail::TNameIndex::Place(TSlot slot) {
    std::size_t i = slot.Hash & FMask;
    while (FSlots[i].Component != nullptr) i = (i + 1) & FMask;
    FSlots[i] = slot;
}

void detail::TNameIndex::Insert(TComponent* component) {
    // At most half full, so a search meets a free slot soon.
    if (2 * (FCount + 1) > FMask + 1) {
        const std::size_t capacity = FMask == 0 ? 8 : 2 * (FMask + 1);
        std::unique_ptr<TSlot[]> old = std::exchange(FSlots, std::make_unique<TSlot[]>(capacity));
        const std::size_t oldCapacity = FMask == 0 ? 0 : FMask + 1;
        FMask = capacity - 1;
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (old[i].Component != nullptr) Place(old[i]);
    }
    Place({HashName(component->FName), component});
    ++FCount;
}

void detail::TNameIndex::Clear() {
    FSlots.reset();
    FMask = 0;
    FCount = 0;
}

void detail::TNameIndex::Erase(const TComponent* component) {
    if (FCount == 0) return;
    std::size_t i = HashName(component->FName) & FMask;
    while (FSlots[i].Component != component) {
        if (FSlots[i].Component == nullptr) return;
        i = (i + 1) & FMask;
    }
    // Linear probing without tombstones: move back each later slot of the run
    // whose home lies at or before the freed one, so every search still
    // reaches its component.
    for (std::size_t j = (i + 1) & FMask; FSlots[j].Component != nullptr; j = (j + 1) & FMask) {
        const std::size_t home = FSlots[j].Hash & FMask;
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        FSlots[i] = FSlots[j];
        i = j;
    }
    FSlots[i].Component = nullptr;
    if (--FCount == 0) Clear();
}

bool IsValidIdent(StringView name) {
    if (name.empty() || !IsIdentStart(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(), [](Char c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9'); });
}

void TComponent::DefineProperties(TPropertyDefiner<TComponent>& p) {
    p.Property(u"Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
}

detail::TComponentLinks& TComponent::Links() {
    if (FLinks == nullptr) FLinks = std::make_unique<detail::TComponentLinks>();
    return *FLinks;
}

const detail::TComponentLinks& TComponent::LinksOrNone() const {
    // Never destroyed, as components may outlive static destruction.
    static const auto* const none = new detail::TComponentLinks;
    return FLinks != nullptr ? *FLinks : *none;
}

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    SetState(csDestroying, true);
    if (FLinks != nullptr) FLinks->NameIndex.Clear();
    DestroyComponents();
    if (FOwner != nullptr) FOwner->RemoveComponent(this);
    if (FLinks == nullptr) return;
    // Each one told drops the link both ways (Receive), found at once at the
    // end of this list; a receiver may drop or ask for other links meanwhile.
    auto& notifies = FLinks->FreeNotifies;
    while (!notifies.empty()) {
        TComponent* other = notifies.back();
        other->Receive(this, opRemove);
        // Receive drops it; should it not, it goes here, so none is told twice.
        if (!notifies.empty() && notifies.back() == other) notifies.pop_back();
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError(u"List index out of bounds (" + IntToStr(index) + u")");
    return FLinks->Components[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (FOwner == nullptr) return -1;
    const auto& list = FOwner->LinksOrNone().Components;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TComponent::FindComponent(StringView name) const {
    if (name.empty()) return nullptr;
    const auto& links = LinksOrNone();
    if (IndexesNames()) return links.NameIndex.Find(name);
    const auto it = std::find_if(links.Components.begin(), links.Components.end(),
                                 [&](const TComponent* c) { return SameName(c->FName, name); });
    return it == links.Components.end() ? nullptr : *it;
}

void TComponent::ValidateName(StringView name, const TComponent* except) const {
    const TComponent* holder = FindComponent(name);
    if (holder != nullptr && holder != except)
        throw EComponentError(u"A component named " + String(name) + u" already exists");
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner == this) return;
    for (const TComponent* c = this; c != nullptr; c = c->FOwner)
        if (c == AComponent) throw EComponentError(u"A component cannot own itself");
    if (!AComponent->FName.empty()) ValidateName(AComponent->Name(), nullptr);
    if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
    Links().Components.push_back(AComponent);
    AComponent->FOwner = this;
    if (AComponent->IsOnHearingPath()) AddHearing(AComponent);
    if (!AComponent->FName.empty() && IndexesNames()) FLinks->NameIndex.Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    NotifyTree(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent->FOwner != this) return;
    Detach(AComponent);
    NotifyTree(AComponent, opRemove);
}

void TComponent::Detach(TComponent* AComponent) {
    FLinks->Components.Erase(AComponent);
    if (AComponent->IsOnHearingPath()) RemoveHearing(AComponent);
    if (!AComponent->FName.empty() && IndexesNames()) FLinks->NameIndex.Erase(AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    if (FLinks == nullptr) return;
    const auto& owned = FLinks->Components;
    // While this component is itself going, its tree goes with it, first
    // made first: that walks memory the way making them filled it, which
    // frees a large form about a fifth faster than the reverse. Only the
    // components that asked hear of each one, from its destructor.
    const bool going = FComponentState.Contains(csDestroying);
    while (!owned.empty()) {
        TComponent* next = nullptr;
        if (going) {
            next = owned.front();
            detail::PrefetchAheadOfFirst(owned);
            Detach(next);
        } else {
            next = owned.back();
            // Marked first, so the components told here let go of it at once.
            next->SetState(csDestroying, true);
            RemoveComponent(next);
        }
        delete next;
    }
}

void TComponent::SetName(const String& value) {
    if (EqualName(FName, value)) return;
    if (!value.empty() && !IsValidIdent(value))
        throw EComponentError(u"'" + value + u"' is not a valid component name");
    // Valid, so every unit is ASCII.
    std::string ascii(value.size(), '\0');
    std::transform(value.begin(), value.end(), ascii.begin(), [](Char c) { return static_cast<char>(c); });
    if (FOwner == nullptr) {
        FName = std::move(ascii);
        return;
    }
    FOwner->ValidateName(value, this);
    // The slot is found by the name: out before it changes, in after.
    const bool indexed = FOwner->IndexesNames();
    if (!FName.empty() && indexed) FOwner->FLinks->NameIndex.Erase(this);
    FName = std::move(ascii);
    if (!FName.empty() && indexed) FOwner->FLinks->NameIndex.Insert(this);
}

void TComponent::SetDesigning(bool value) {
    SetState(csDesigning, value);
    for (TComponent* c : LinksOrNone().Components) c->SetDesigning(value);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr || AComponent == this) return;
    // A component on its way out would never tell the new link.
    if (FComponentState.Contains(csDestroying) || AComponent->FComponentState.Contains(csDestroying)) return;
    // Links are mutual: look in the shorter list (a component many others
    // refer to has a long one).
    auto& mine = Links().FreeNotifies;
    auto& theirs = AComponent->Links().FreeNotifies;
    const bool mineShorter = mine.size() <= theirs.size();
    const auto& list = mineShorter ? mine : theirs;
    const TComponent* other = mineShorter ? AComponent : this;
    if (std::find(list.begin(), list.end(), other) != list.end()) return;
    mine.push_back(AComponent);
    theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (AComponent == nullptr) return;
    Unlink(AComponent);
    AComponent->Unlink(this);
}

void TComponent::Unlink(TComponent* AComponent) {
    if (FLinks != nullptr) FLinks->FreeNotifies.Erase(AComponent);
}

void TComponent::Receive(TComponent* AComponent, TOperation Operation) {
    // Only a component on its way out ends links and references; one that
    // merely changes owner stays linked, so it still tells when it goes.
    if (Operation == opRemove && AComponent->FComponentState.Contains(csDestroying)) {
        RemoveFreeNotification(AComponent);
        for (TComponentRefBase* ref = FRefs; ref != nullptr; ref = ref->FNext)
            if (ref->FTarget == AComponent) ref->FTarget = nullptr;
    }
    Notification(AComponent, Operation);
}

void TComponent::NotifyTree(TComponent* AComponent, TOperation Operation) {
    if (FHearsOwnerTree) Receive(AComponent, Operation);
    // A receiver may free components of this list; stay inside it.
    if (FLinks == nullptr) return;
    const auto& hearing = FLinks->Hearing;
    auto i = static_cast<std::ptrdiff_t>(hearing.size()) - 1;
    while (i >= 0) {
        hearing[static_cast<std::size_t>(i)]->NotifyTree(AComponent, Operation);
        i = std::min(i - 1, static_cast<std::ptrdiff_t>(hearing.size()) - 1);
    }
}

void TComponent::AddHearing(TComponent* child) {
    auto& hearing = Links().Hearing;
    if (std::find(hearing.begin(), hearing.end(), child) != hearing.end()) return;
    const bool wasOnPath = IsOnHearingPath();
    hearing.push_back(child);
    if (!wasOnPath && FOwner != nullptr) FOwner->AddHearing(this);
}

void TComponent::RemoveHearing(TComponent* child) {
    FLinks->Hearing.Erase(child);
    if (!IsOnHearingPath() && FOwner != nullptr) FOwner->RemoveHearing(this);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    if (root != this) return;
    for (TComponent* c : LinksOrNone().Components)
        if (!c->HasParent()) proc(c);
}

const String& TComponent::EventHandlerName(StringView eventPath) const {
    static const String none;
    for (const auto& [path, handler] : LinksOrNone().HandlerNames)
        if (SameText(path, eventPath)) return handler;
    return none;
}

void TComponent::SetEventHandlerName(StringView eventPath, const String& handlerName) {
    if (handlerName.empty() && FLinks == nullptr) return;
    auto& names = Links().HandlerNames;
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const auto& entry) { return SameText(entry.first, eventPath); });
    if (handlerName.empty()) {
        if (it != names.end()) names.erase(it);
    } else if (it != names.end()) {
        it->second = handlerName;
    } else {
        names.emplace_back(String(eventPath), handlerName);
    }
}

TComponentRefBase::TComponentRefBase(TComponent* holder) : FHolder(holder) {
    if (holder == nullptr) throw EArgumentException(u"A component reference needs a holder");
    FNext = holder->FRefs;
    holder->FRefs = this;
}

TComponentRefBase::~TComponentRefBase() {
    SetTarget(nullptr);
    // Members go in the reverse order of their making: this is the first one almost always.
    TComponentRefBase** link = &FHolder->FRefs;
    while (*link != this) link = &(*link)->FNext;
    *link = FNext;
}

bool TComponentRefBase::AnyTargets(const TComponentRefBase* refs, const TComponent* target) {
    for (; refs != nullptr; refs = refs->FNext)
        if (refs->FTarget == target) return true;
    return false;
}

void TComponentRefBase::SetTarget(TComponent* target) {
    // A component already on its way out cannot be held: it would never say it is gone.
    if (target != nullptr && target->FComponentState.Contains(csDestroying)) target = nullptr;
    if (target == FTarget) return;
    TComponent* old = FTarget;
    FTarget = target;
    if (old != nullptr) {
        // The link serves both ways: it stays while the old target refers back to the holder.
        const bool stillUsed = AnyTargets(FHolder->FRefs, old) || AnyTargets(old->FRefs, FHolder);
        if (!stillUsed) old->RemoveFreeNotification(FHolder);
    }
    if (target != nullptr) target->FreeNotification(FHolder);
}

}  // namespace zelan
