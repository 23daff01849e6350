#include "framework/classes/GlobalRoots.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

// Hears of every holder of a waiting reference being destroyed.
class TReferenceKeeper : public TComponent {
public:
    TReferenceKeeper() : TComponent(nullptr) {}

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
};

struct TWaiting {
    TPendingReference Reference;
    TPropPath Target;
};

struct TRootsStorage {
    std::vector<TComponent*> Roots;
    std::vector<TWaiting> Waiting;
    TUnresolvedReferenceHandler Handler;
    TReferenceKeeper Keeper;
    std::optional<TWaiting> Current;  // the reference being set
    int Resolving = 0;                // kept while references are being set
};

// Made on first use, freed once nothing is registered, waiting or installed:
// never a static object, so roots destroyed at process exit still find it.
TRootsStorage* Storage = nullptr;

TRootsStorage& Store() {
    if (Storage == nullptr) Storage = new TRootsStorage;
    return *Storage;
}

void FreeIfUnused() {
    if (Storage != nullptr && Storage->Resolving == 0 && Storage->Roots.empty() && Storage->Waiting.empty() &&
        !Storage->Handler) {
        delete Storage;
        Storage = nullptr;
    }
}

void TReferenceKeeper::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove || Storage == nullptr) return;
    std::erase_if(Storage->Waiting, [AComponent](const TWaiting& w) { return w.Reference.Holder == AComponent; });
    if (Storage->Current && Storage->Current->Reference.Holder == AComponent) Storage->Current.reset();
}

std::vector<StringView> SplitPath(StringView path) {
    std::vector<StringView> parts;
    for (std::size_t dot = path.find(u'.'); dot != StringView::npos; dot = path.find(u'.')) {
        parts.push_back(path.substr(0, dot));
        path.remove_prefix(dot + 1);
    }
    parts.push_back(path);
    return parts;
}

// `path`'s parts after the first, each among the components the previous owns.
TComponent* FindInside(TComponent* start, const std::vector<StringView>& parts) {
    TComponent* found = start;
    for (std::size_t i = 1; found != nullptr && i < parts.size(); ++i) found = found->FindComponent(parts[i]);
    return found;
}

String HolderText(const TComponent* holder) {
    String text = holder->Name().empty() ? holder->ClassName() : holder->Name();
    if (holder->Owner() != nullptr && !holder->Owner()->Name().empty()) text = holder->Owner()->Name() + u"." + text;
    return text;
}

bool IsRegistered(const TComponent* component) {
    return Storage != nullptr && std::find(Storage->Roots.begin(), Storage->Roots.end(), component) != Storage->Roots.end();
}

StringView RootName(const TWaiting& w) { return StringView(w.Reference.Name).substr(0, w.Reference.Name.find(u'.')); }

String Prefix(const TWaiting& w) { return HolderText(w.Reference.Holder) + u"." + w.Reference.Property + u": "; }

// Moves the first waiting reference whose root is loaded into Current.
bool TakeReady() {
    auto& waiting = Storage->Waiting;
    for (auto it = waiting.begin(); it != waiting.end(); ++it) {
        if (!it->Reference.Problem.empty()) continue;
        const TComponent* root = FindGlobalComponent(RootName(*it));
        if (root == nullptr || root->ComponentState().Contains(csLoading)) continue;
        Storage->Current = std::move(*it);
        waiting.erase(it);
        return true;
    }
    return false;
}

// Done with Current (unless its holder went meanwhile): `settled`, it goes;
// otherwise it stays listed with its problem. The keeper stops watching a
// holder none of whose references is listed.
void FinishCurrent(bool settled) {
    if (!Storage->Current) return;
    TComponent* holder = Storage->Current->Reference.Holder;
    if (!settled) Storage->Waiting.push_back(std::move(*Storage->Current));
    Storage->Current.reset();
    const auto& waiting = Storage->Waiting;
    if (std::none_of(waiting.begin(), waiting.end(), [holder](const TWaiting& w) { return w.Reference.Holder == holder; }))
        holder->RemoveFreeNotification(&Storage->Keeper);
}

// Why the loaded root cannot give `w` its component, or "" with `found` set.
String Resolve(const TWaiting& w, TComponent* root, TComponent*& found) {
    const auto parts = SplitPath(w.Reference.Name);
    found = FindInside(root, parts);
    const String prefix = Prefix(w);
    if (found == nullptr)
        return prefix + root->Name() + u" has no component " + w.Reference.Name.substr(parts.front().size() + 1);
    if (!found->InheritsFrom(w.Target.Prop->ValueClass()))
        return prefix + w.Reference.Name + u" is not a " + w.Target.Prop->ValueClass()->ClassName();
    return String();
}

}  // namespace

void RegisterGlobalRoot(TComponent* root) {
    auto& roots = Store().Roots;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

void UnRegisterGlobalRoot(TComponent* root) {
    if (Storage == nullptr) return;
    std::erase(Storage->Roots, root);
    FreeIfUnused();
}

TComponent* FindGlobalComponent(StringView name) {
    if (Storage == nullptr || name.empty()) return nullptr;
    for (TComponent* root : Storage->Roots)
        if (SameText(root->Name(), name)) return root;
    return nullptr;
}

TComponent* FindNestedComponent(TComponent* root, StringView path) {
    const auto parts = SplitPath(path);
    const StringView first = parts.front();
    if (first.empty()) return nullptr;
    TComponent* start = nullptr;
    if (root != nullptr) start = SameText(root->Name(), first) ? root : root->FindComponent(first);
    if (start == nullptr) start = FindGlobalComponent(first);
    return FindInside(start, parts);
}

String ComponentReferenceText(const TComponent* root, const TComponent* target) {
    if (target == nullptr || target->Name().empty()) return String();
    if (target == root || target->Owner() == root) return target->Name();
    if (IsRegistered(target)) return target->Name();
    const TComponent* owner = target->Owner();
    if (owner != nullptr && !owner->Name().empty() && IsRegistered(owner)) return owner->Name() + u"." + target->Name();
    return String();
}

std::vector<TPendingReference> PendingReferences() {
    std::vector<TPendingReference> list;
    if (Storage != nullptr)
        for (const TWaiting& w : Storage->Waiting) list.push_back(w.Reference);
    return list;
}

TUnresolvedReferenceHandler SetUnresolvedReferenceHandler(TUnresolvedReferenceHandler handler) {
    TUnresolvedReferenceHandler old = std::exchange(Store().Handler, std::move(handler));
    FreeIfUnused();
    return old;
}

namespace detail {

void AddPendingReference(TComponent* holder, const TPropPath& target, const String& path, const String& name) {
    TRootsStorage& store = Store();
    store.Waiting.push_back({{holder, path, name, String()}, target});
    holder->FreeNotification(&store.Keeper);
}

void ResolvePendingReferences() {
    if (Storage == nullptr) return;
    // One reference at a time, found afresh each round: a setter or the
    // handler may destroy holders (the keeper then drops Current too) or read
    // and change the list meanwhile.
    ++Storage->Resolving;
    while (TakeReady()) {
        TWaiting& ready = *Storage->Current;
        TComponent* found = nullptr;
        ready.Reference.Problem = Resolve(ready, FindGlobalComponent(RootName(ready)), found);
        if (ready.Reference.Problem.empty()) {
            try {
                TComponent* holder = ready.Reference.Holder;
                const String path = ready.Reference.Property;
                ready.Target.Prop->SetValue(ready.Target.Instance, found);
                // The holder acts on it as it would have in Loaded, unless the setter freed it.
                if (Storage->Current) holder->ReferenceResolved(path);
                FinishCurrent(true);
                continue;
            } catch (const Exception& e) {
                if (!Storage->Current) continue;
                ready.Reference.Problem = Prefix(ready) + e.Message();
            }
        }
        const TPendingReference reference = ready.Reference;
        FinishCurrent(Storage->Handler && Storage->Handler(reference));
    }
    --Storage->Resolving;
    FreeIfUnused();
}

}  // namespace detail
}  // namespace zelan
