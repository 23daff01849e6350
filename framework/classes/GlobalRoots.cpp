#include "framework/classes/GlobalRoots.h"

#include <algorithm>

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
};

// Made on first use, freed once nothing is registered, waiting or installed:
// never a static object, so roots destroyed at process exit still find it.
TRootsStorage* Storage = nullptr;

TRootsStorage& Store() {
    if (Storage == nullptr) Storage = new TRootsStorage;
    return *Storage;
}

void FreeIfUnused() {
    if (Storage != nullptr && Storage->Roots.empty() && Storage->Waiting.empty() && !Storage->Handler) {
        delete Storage;
        Storage = nullptr;
    }
}

void TReferenceKeeper::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != opRemove || Storage == nullptr) return;
    std::erase_if(Storage->Waiting, [AComponent](const TWaiting& w) { return w.Reference.Holder == AComponent; });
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

// Why the loaded root cannot give `w` its component, or "" with `found` set.
String Resolve(const TWaiting& w, TComponent* root, TComponent*& found) {
    const auto parts = SplitPath(w.Reference.Name);
    found = FindInside(root, parts);
    const String prefix = HolderText(w.Reference.Holder) + u"." + w.Reference.Property + u": ";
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
    // Settled in a first pass, applied in a second: a setter or a handler may
    // read or change the list.
    struct TSettled {
        TWaiting Waiting;
        TComponent* Found;
    };
    std::vector<TSettled> settled;
    auto& waiting = Storage->Waiting;
    for (auto it = waiting.begin(); it != waiting.end();) {
        TComponent* root = it->Reference.Problem.empty() ? FindGlobalComponent(SplitPath(it->Reference.Name).front())
                                                          : nullptr;
        if (root == nullptr || root->ComponentState().Contains(csLoading)) {
            ++it;
            continue;
        }
        TComponent* found = nullptr;
        it->Reference.Problem = Resolve(*it, root, found);
        settled.push_back({*it, it->Reference.Problem.empty() ? found : nullptr});
        it = waiting.erase(it);
    }
    for (TSettled& s : settled) {
        if (s.Found != nullptr) {
            try {
                s.Waiting.Target.Prop->SetValue(s.Waiting.Target.Instance, s.Found);
                continue;
            } catch (const Exception& e) {
                s.Waiting.Reference.Problem = HolderText(s.Waiting.Reference.Holder) + u"." +
                                              s.Waiting.Reference.Property + u": " + e.Message();
            }
        }
        if (!Storage->Handler || !Storage->Handler(s.Waiting.Reference)) Storage->Waiting.push_back(s.Waiting);
    }
    FreeIfUnused();
}

}  // namespace detail
}  // namespace zelan
