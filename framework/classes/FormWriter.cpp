/*
 * Turns a component tree into indented text form data: each component becomes an "object Name:
 * Class" block with "path = value" lines, then its children's blocks, closed by "end".
 * WriteComponent runs one TFormWriter over the root, and Write recurses from it, marking each
 * component csWriting until its block ends. Sub-object properties are flattened into dotted paths.
 * Events and component references are written as names, and other values only when they differ
 * from their default.
 */
#include "framework/classes/FormData.h"
#include "framework/classes/FormValues.h"
#include "framework/classes/GlobalRoots.h"

namespace zelan {

// One write: the root and its tree, csWriting set on each component while
// it is written.
class TFormWriter {
public:
    explicit TFormWriter(TComponent* root) : FRoot(root) {}

    std::string Write() {
        WriteObject(FRoot, 0);
        // WriteComponent calls this once on a temporary writer, so the text is moved out rather
        // than copied.
        return std::move(FOut);
    }

private:
    // Clears csWriting however the write of a component ends.
    struct TWritingState {
        explicit TWritingState(TComponent* c) : Component(c) { Component->SetState(csWriting, true); }
        ~TWritingState() { Component->SetState(csWriting, false); }
        TComponent* Component;
    };

    // Two spaces per level, so level 2 gives four spaces.
    void Indent(int level) { FOut.append(static_cast<std::size_t>(level) * 2, ' '); }

    void WriteObject(TComponent* component, int level) {
        const TWritingState writing(component);
        Indent(level);
        FOut += "object ";
        // An unnamed component writes just "object TClass", without the "Name: " part.
        if (!component->Name().empty()) {
            FOut += StringToUtf8(component->Name());
            FOut += ": ";
        }
        FOut += StringToUtf8(component->ClassName());
        FOut += '\n';
        WriteProperties(component, component, String(), level + 1);
        // Children follow the properties and nest one level deeper, ahead of the closing "end".
        component->GetChildren([&](TComponent* child) { WriteObject(child, level + 1); }, FRoot);
        Indent(level);
        FOut += "end\n";
    }

    void WriteProperties(TComponent* component, const TObject* instance, const String& prefix, int level) {
        for (const TPropInfo* prop : instance->ClassType()->Properties()) {
            if (!prop->IsStored(instance)) continue;
            const String path = prefix + prop->Name();
            switch (prop->Kind()) {
                case pkObject:
                    // A stored sub-object writes its properties at the same level under a dotted
                    // prefix, so Font's Size becomes "Font.Size = ...". A null sub-object writes
                    // nothing.
                    if (const TPersistent* sub = prop->GetObject(instance)) WriteProperties(component, sub, path + u".", level);
                    break;
                case pkEvent:
                    // The handler name is looked up on the owning component by the full dotted
                    // path, not on the sub-object. An empty name writes no line.
                    if (const String& handler = component->EventHandlerName(path); !handler.empty())
                        WriteLine(path, level, [&] { FOut += StringToUtf8(handler); });
                    break;
                case pkComponent:
                    // An empty text, for an unnamed target or one the reader could not find again,
                    // writes no line.
                    if (const String text = ComponentReferenceText(FRoot, std::get<TComponent*>(prop->GetValue(instance)));
                        !text.empty())
                        WriteLine(path, level, [&] { FOut += StringToUtf8(text); });
                    break;
                default:
                    if (!prop->IsDefault(instance)) WriteValue(*prop, instance, path, level);
                    break;
            }
        }
    }

    void WriteValue(const TPropInfo& prop, const TObject* instance, const String& path, int level) {
        // AppendPropValue gets the indent one level deeper than the line itself, e.g. 6 columns
        // for a property at level 2.
        WriteLine(path, level, [&] { AppendPropValue(FOut, prop, prop.GetValue(instance), (level + 1) * 2); });
    }

    template <class F>
    void WriteLine(const String& path, int level, F appendValue) {
        Indent(level);
        FOut += StringToUtf8(path);
        FOut += " = ";
        appendValue();
        FOut += '\n';
    }

    TComponent* FRoot;
    std::string FOut;
};

std::string WriteComponent(TComponent* root) { return TFormWriter(root).Write(); }

}  // namespace zelan
