/*
 * Builds a component tree from form data in one pass: a header names each object's class, its body
 * sets properties and nests child objects, and `end` closes it. Plain values are set as soon as
 * they are read, while component references and event handlers are queued and applied after the
 * whole text is parsed. Every component stays in loading state until those are in place, then
 * receives Loaded and LoadCompleted. A failed read frees what it created: the new root in ReadNew,
 * or the created children in ReadInto.
 */
#include "framework/classes/ClassRegistry.h"
#include "framework/classes/FormData.h"
#include "framework/classes/FormValues.h"
#include "framework/classes/GlobalRoots.h"
#include "framework/rtl/Exceptions.h"

namespace zelan {
namespace {

// Deeper nesting than any form has; it keeps hostile data off the stack's end.
constexpr int kMaxDepth = 100;

// Runs `action`; an error it raises becomes a read error at `pos`.
template <class F>
void At(TFormPos pos, F action) {
    // EReadError passes through so the innermost position wins; any other Exception is re-raised
    // at `pos` with its message, and exceptions of other types are not caught.
    try {
        action();
    } catch (const EReadError&) {
        throw;
    } catch (const Exception& e) {
        ThrowReadError(pos, e.Message());
    }
}

}  // namespace

// One read. Components are created owned by the root and kept in loading
// state until every property, reference and handler is in place.
class TFormReader {
public:
    TFormReader(std::string_view data, const TReadOptions& options) : FLexer(data), FOptions(options) {}

    TComponent* ReadNew(TComponent* owner) {
        const THeader header = ReadHeader();
        const TClass cls = CreatableClass(header);
        At(header.ClassPos, [&] { FRoot = cls->Create(owner); });
        try {
            Read(header);
        } catch (...) {
            // Only FRoot is deleted here; FCreated is not used on this path, as every child was
            // created with FRoot as owner.
            delete FRoot;
            throw;
        }
        return FRoot;
    }

    void ReadInto(TComponent* root) {
        const THeader header = ReadHeader();
        // Class names match ignoring letter case. A name in the header is not checked here but
        // renames the root, through BeginLoading.
        if (!SameText(root->ClassName(), Utf8ToString(header.ClassName)))
            ThrowReadError(header.ClassPos, u"the data describes a " + Utf8ToString(header.ClassName) + u", not a " +
                                                root->ClassName());
        FRoot = root;
        try {
            Read(header);
        } catch (...) {
            // Children are deleted newest first and the existing root leaves loading state;
            // properties already set on the root keep their new values.
            for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
            root->SetState(TComponentState{csLoading, csReading}, false);
            throw;
        }
    }

private:
    struct THeader {
        TFormPos Pos;
        std::string_view Name;
        TFormPos NamePos;
        std::string_view ClassName;
        TFormPos ClassPos;
    };
    struct TLoading {
        TComponent* Component;
        TFormPos Pos;
    };
    struct TFixup {
        TComponent* Component;
        TPropPath Target;
        String Path;
        String Name;
        TFormPos Pos;
    };

    void Read(const THeader& header) {
        if (FOptions.Designing) FRoot->SetDesigning(true);
        BeginLoading(FRoot, header);
        ReadBody(FRoot, header, 0);
        if (FLexer.Current().Kind != TFormTokenKind::End) FLexer.Error(u"end of data expected");
        // Applied only after every object exists, so a property may name a component declared
        // further down in the data.
        ApplyFixups();
        FinishLoading();
        // Only a read that succeeded leaves references waiting, and its root,
        // now loaded, may be the one others wait for.
        for (const TFixup* f : FWaiting) detail::AddPendingReference(f->Component, f->Target, f->Path, f->Name);
        detail::ResolvePendingReferences();
    }

    // For `object Form1: TForm` the Name is Form1 and the ClassName is TForm; for `object TForm`
    // the Name stays empty. The first identifier counts as the class until a ':' shows it was the
    // name.
    THeader ReadHeader() {
        THeader header;
        header.Pos = FLexer.Current().Pos;
        if (!FLexer.IsWord("object")) FLexer.Error(u"'object' expected");
        FLexer.Advance();
        header.ClassName = Ident(header.ClassPos);
        if (FLexer.Skip(':')) {
            header.Name = header.ClassName;
            header.NamePos = header.ClassPos;
            header.ClassName = Ident(header.ClassPos);
        }
        return header;
    }

    std::string_view Ident(TFormPos& pos) {
        const TFormToken& token = FLexer.Current();
        if (token.Kind != TFormTokenKind::Ident) FLexer.Error(u"identifier expected");
        pos = token.Pos;
        // Copied before Advance, which overwrites the token Current refers to; the view points
        // into the data and stays valid.
        const std::string_view text = token.Text;
        FLexer.Advance();
        return text;
    }

    TClass CreatableClass(const THeader& header) const {
        const String name = Utf8ToString(header.ClassName);
        const TClass cls = GetClass(name);
        if (cls == nullptr) ThrowReadError(header.ClassPos, u"unknown class '" + name + u"'");
        if (!cls->InheritsFrom(TComponent::StaticClass()) || cls->IsAbstract())
            ThrowReadError(header.ClassPos, u"cannot create a " + cls->ClassName());
        return cls;
    }

    void BeginLoading(TComponent* component, const THeader& header) {
        // FLoading follows the order of the data, root first, which is the order FinishLoading
        // notifies in.
        FLoading.push_back({component, header.Pos});
        component->SetState(TComponentState{csLoading, csReading}, true);
        if (header.Name.empty()) return;
        const String name = Utf8ToString(header.Name);
        // References name the root before its components: a component under
        // the root's own name could be written but never read back.
        if (component != FRoot && SameText(name, FRoot->Name()))
            ThrowReadError(header.NamePos, u"a component cannot have the name of its root, '" + FRoot->Name() + u"'");
        At(header.NamePos, [&] { component->SetName(name); });
    }

    void ReadBody(TComponent* component, const THeader& header, int depth) {
        for (;;) {
            // Running out of tokens is reported at the object's header, naming the object by its
            // name or, if it has none, by its class.
            if (FLexer.Current().Kind == TFormTokenKind::End)
                ThrowReadError(header.Pos, u"'end' expected for object " +
                                               Utf8ToString(header.Name.empty() ? header.ClassName : header.Name));
            if (FLexer.IsWord("end")) {
                FLexer.Advance();
                return;
            }
            // `object` and `end` are tested before ReadProperty, so no property with either name
            // can be set in a body.
            if (FLexer.IsWord("object"))
                ReadChild(component, depth + 1);
            else
                ReadProperty(component);
        }
    }

    void ReadChild(TComponent* enclosing, int depth) {
        // The root's children are at depth 1, so objects may nest kMaxDepth levels below the root;
        // the next level fails at its `object` word.
        if (depth > kMaxDepth) FLexer.Error(u"objects nested too deeply");
        const THeader header = ReadHeader();
        const TClass cls = CreatableClass(header);
        TComponent* child = nullptr;
        // Children are always owned by the root; the enclosing object only becomes the parent, and
        // only for classes that have one.
        At(header.ClassPos, [&] { child = cls->Create(FRoot); });
        // Recorded right after creation, so a later failure, even in SetParentComponent or
        // SetName, lets ReadInto free it.
        FCreated.push_back(child);
        if (child->HasParent()) At(header.ClassPos, [&] { child->SetParentComponent(enclosing); });
        BeginLoading(child, header);
        ReadBody(child, header, depth);
    }

    void ReadProperty(TComponent* component) {
        const TFormPos pos = FLexer.Current().Pos;
        if (FLexer.Current().Kind != TFormTokenKind::Ident) FLexer.Error(u"property name expected");
        const String path = Utf8ToString(ReadDottedName(FLexer));
        TPropPath target{};
        At(pos, [&] { target = FindPropPath(component, path); });
        FLexer.Expect('=', u"'='");
        const TFormValue value = ReadFormValue(FLexer);
        const TPropKind kind = target.Prop->Kind();
        if (kind == pkObject)
            ThrowReadError(pos, u"property " + path + u" is a sub-object; set its properties as " + path + u".Name");
        if (kind == pkComponent || kind == pkEvent) {
            if (value.Kind != TFormValue::TKind::Ident)
                ThrowReadError(value.Pos, u"identifier expected for property " + target.Prop->Name());
            FFixups.push_back({component, target, path, Utf8ToString(value.Text), value.Pos});
            return;
        }
        const TPropValue converted = ToPropValue(value, *target.Prop);
        At(value.Pos, [&] { target.Prop->SetValue(target.Instance, converted); });
    }

    void ApplyFixups() {
        const bool designing = FRoot->ComponentState().Contains(csDesigning);
        for (const TFixup& f : FFixups) {
            if (f.Target.Prop->Kind() == pkEvent) {
                // While designing, a name missing from the handler table is kept without a binding
                // instead of failing the read.
                const String error = BindEventHandler(f.Component, f.Target, f.Path, f.Name, FOptions.Handlers, designing);
                if (!error.empty()) ThrowReadError(f.Pos, error);
                continue;
            }
            TComponent* found = nullptr;
            if (!SameText(f.Name, u"nil")) {
                found = ResolveComponentName(FRoot, f.Name);
                // Put aside rather than failed; Read registers it as pending only once this read
                // has succeeded.
                if (found == nullptr && WaitsForItsRoot(f.Name)) {
                    FWaiting.push_back(&f);
                    continue;
                }
                if (found == nullptr) ThrowReadError(f.Pos, u"unknown component '" + f.Name + u"'");
                if (!found->InheritsFrom(f.Target.Prop->ValueClass()))
                    ThrowReadError(f.Pos, f.Name + u" is not a " + f.Target.Prop->ValueClass()->ClassName());
            }
            At(f.Pos, [&] { f.Target.Prop->SetValue(f.Target.Instance, found); });
        }
    }

    // "Root.Name" whose root is neither part of this read nor loaded yet.
    bool WaitsForItsRoot(StringView name) const {
        const std::size_t dot = name.find(u'.');
        if (dot == StringView::npos) return false;
        const StringView first = name.substr(0, dot);
        // A first part naming this root or one of its components keeps the reference local, so a
        // miss is an error. `Form2.Button1` read into Form1 waits when no global Form2 exists or
        // Form2 is still loading.
        if (SameText(FRoot->Name(), first) || FRoot->FindComponent(first) != nullptr) return false;
        const TComponent* root = FindGlobalComponent(first);
        return root == nullptr || root->ComponentState().Contains(csLoading);
    }

    void FinishLoading() {
        // Separate passes: every component loses csReading before any Loaded runs, and all Loaded
        // calls finish before any LoadCompleted, with csLoading kept until the end. An error in a
        // hook is reported at that object's header.
        for (const TLoading& l : FLoading) l.Component->SetState(csReading, false);
        for (const TLoading& l : FLoading) At(l.Pos, [&] { l.Component->Loaded(); });
        for (const TLoading& l : FLoading) At(l.Pos, [&] { l.Component->LoadCompleted(); });
        for (const TLoading& l : FLoading) l.Component->SetState(csLoading, false);
    }

    TFormLexer FLexer;
    TReadOptions FOptions;
    TComponent* FRoot = nullptr;
    // Every component of the read in creation order, the root first.
    std::vector<TLoading> FLoading;
    // What a failed read into an existing root frees again.
    std::vector<TComponent*> FCreated;
    // Deferred references and handler bindings in reading order; FWaiting points into it, so it
    // must not grow after ApplyFixups.
    std::vector<TFixup> FFixups;
    // References of FFixups that wait for another root.
    std::vector<const TFixup*> FWaiting;
};

TComponent* ReadComponent(std::string_view data, TComponent* owner, const TReadOptions& options) {
    return TFormReader(data, options).ReadNew(owner);
}

void ReadComponentInto(TComponent* root, std::string_view data, const TReadOptions& options) {
    TFormReader(data, options).ReadInto(root);
}

}  // namespace zelan
