#pragma once
// Lists of strings with an optional object per line, name=value access, text
// in lines, and change events that Begin/EndUpdate gather into one.

#include "framework/classes/Events.h"
#include "framework/classes/Persistent.h"
#include "framework/classes/Types.h"

namespace zelan {

// The list interface. Index errors raise EStringListError "List index out of
// bounds (N)". Lines compare with letter case of ASCII letters ignored.
class TStrings : public TPersistent {
    ZELAN_CLASS(TStrings, TPersistent)

public:
    // Publishes the lines as "Strings", so form data stores a string-list
    // property as `Lines.Strings = ( 'a' 'b' )`.
    static void DefineProperties(TPropertyDefiner<TStrings>& p);

    virtual int Count() const = 0;
    String Strings(int index) const { return Get(index); }
    virtual void Put(int index, const String& s);
    TObject* Objects(int index) const { return GetObject(index); }
    virtual void PutObject(int index, TObject* object) = 0;

    // Adds at the end; returns the new line's index.
    int Add(const String& s) { return AddObject(s, nullptr); }
    int AddObject(const String& s, TObject* object);
    void AddStrings(const TStrings* source);
    // Raises EStringListError unless 0 <= index <= Count().
    void Insert(int index, const String& s) { InsertObject(index, s, nullptr); }
    virtual void InsertObject(int index, const String& s, TObject* object) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    // First index of a line, or -1.
    int IndexOf(StringView s) const;
    int IndexOfObject(const TObject* object) const;
    // First index of a "name=value" line with that name, or -1.
    int IndexOfName(StringView name) const;
    // The part before the first "=", or "" for a line without one.
    String Names(int index) const;
    // The part after the first "=" of the line with that name, or "".
    String Values(StringView name) const;
    String ValueFromIndex(int index) const;
    // Sets the value of the line with that name, adding "name=value" when
    // there is none; an empty value deletes the line.
    void SetValue(StringView name, const String& value);

    // Every line followed by LineBreak().
    String Text() const;
    // Replaces the lines by those of `text`, split at CR, LF and CR LF; a
    // break at the very end adds no empty line.
    void SetText(StringView text);
    const String& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const String& value) { FLineBreak = value; }

    TStringArray GetStrings() const;
    void SetStrings(const TStringArray& lines);

    // Calls nest; the change events of the whole batch come as one when the
    // outermost EndUpdate runs.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // Copies the lines and objects of another TStrings.
    void Assign(TPersistent* Source) override;
    // Same lines in the same order (objects not compared).
    bool Equals(const TStrings* other) const;

protected:
    virtual String Get(int index) const = 0;
    virtual TObject* GetObject(int index) const = 0;
    // Told when the first BeginUpdate and the last EndUpdate run.
    virtual void SetUpdateState(bool updating) {}
    [[noreturn]] void IndexError(int index) const;

private:
    int FUpdateCount = 0;
    String FLineBreak = u"\r\n";
};

ZELAN_ENUM(TListOwnership, std::uint8_t, loReferences, loOwnsObjects)

class TStringList : public TStrings {
    ZELAN_CLASS(TStringList, TStrings)

public:
    // With loOwnsObjects the list deletes the objects of lines it deletes,
    // replaces or clears, and those left when it is destroyed.
    explicit TStringList(TListOwnership ownership = loReferences) : FOwnership(ownership) {}
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FItems.size()); }
    void Put(int index, const String& s) override;
    void PutObject(int index, TObject* object) override;
    void InsertObject(int index, const String& s, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;

    TListOwnership Ownership() const { return FOwnership; }

    // OnChanging comes before a change, OnChange after it; inside
    // Begin/EndUpdate each comes once for the whole batch.
    const TNotifyEvent& GetOnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent value) { FOnChange = std::move(value); }
    const TNotifyEvent& GetOnChanging() const { return FOnChanging; }
    void SetOnChanging(TNotifyEvent value) { FOnChanging = std::move(value); }

protected:
    String Get(int index) const override;
    TObject* GetObject(int index) const override;
    void SetUpdateState(bool updating) override;
    void Changing();
    void Changed();

private:
    struct TItem {
        String S;
        TObject* Object;
    };
    void CheckIndex(int index) const;
    void Release(TObject* object) const;

    std::vector<TItem> FItems;
    TListOwnership FOwnership;
    bool FChangingSent = false;
    bool FChangePending = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

}  // namespace zelan
