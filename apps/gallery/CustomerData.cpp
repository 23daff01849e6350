/*
 * Builds a repeatable customer list and stores it in a SQLite table. PersianNames draws first and
 * family names from fixed lists with a seeded linear congruential sequence, so every call with the
 * same count yields the same names. CustomerCities derives each city from its index alone.
 * EnsureCustomerDatabase makes the table, then rebuilds its rows inside an immediate transaction
 * whenever their count differs from the one asked for.
 */
#include "apps/gallery/CustomerData.h"

#include <cstdint>

#include "framework/data/SQLiteDataSet.h"

namespace zelan::gallery {

namespace {

const char16_t* const FirstNames[] = {
    u"علی", u"محمد", u"رضا", u"حسین", u"مهدی", u"زهرا", u"فاطمه", u"مریم", u"سارا", u"نرگس",
    u"امیر", u"کاوه", u"بهرام", u"شیرین", u"لیلا", u"پریسا", u"نیما", u"سینا", u"یاسمن", u"کیان",
    u"آرش", u"بابک", u"داریوش", u"مینا", u"نازنین", u"هستی", u"یگانه", u"کیمیا", u"پوریا", u"مهسا",
};
const char16_t* const FamilyNames[] = {
    u"احمدی", u"محمدی", u"حسینی", u"رضایی", u"کریمی", u"موسوی", u"جعفری", u"کاظمی", u"رحیمی", u"صادقی",
    u"قاسمی", u"ابراهیمی", u"یزدانی", u"شریفی", u"تهرانی", u"اصفهانی", u"شیرازی", u"کرمانی", u"نوری", u"یوسفی",
    u"سلیمانی", u"فرهادی", u"بهرامی", u"کیانی", u"مرادی", u"زمانی", u"نیکنام", u"پاکزاد", u"ستوده", u"کامرانی",
};
const char16_t* const Cities[] = {u"تهران", u"شیراز", u"اصفهان", u"تبریز", u"مشهد", u"کرمان", u"یزد", u"رشت"};

// A fixed linear congruential sequence: the same names on every machine.
class TSequence {
public:
    int Next(int bound) {
        // Unsigned arithmetic wraps modulo 2^64, so the state never overflows into undefined
        // behaviour.
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are taken because the low bits of a power-of-two modulus generator repeat
        // with short periods; bound must be positive, as zero would divide by zero.
        return static_cast<int>((FState >> 33) % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t FState = 20261217;
};

template <class T, std::size_t N>
int Size(const T (&)[N]) {
    return static_cast<int>(N);
}

String WithArabicLetters(String s) {
    for (Char& c : s) {
        if (c == u'\u06CC') c = u'\u064A';
        if (c == u'\u06A9') c = u'\u0643';
    }
    return s;
}

}  // namespace

std::vector<String> PersianNames(int count) {
    TSequence seq;
    std::vector<String> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        String name = String(FirstNames[seq.Next(Size(FirstNames))]) + u" " + FamilyNames[seq.Next(Size(FamilyNames))];
        // Indices 3, 10, 17 and so on (zero-based) get the Arabic spellings.
        names.push_back(i % 7 == 3 ? WithArabicLetters(std::move(name)) : std::move(name));
    }
    return names;
}

std::vector<String> CustomerCities(int count) {
    std::vector<String> cities;
    // The index picks the city: i = 0 gives 0, i = 1 gives 5, i = 2 gives 10 % 8 = 2, and i = 3
    // gives 16 % 8 = 0.
    for (int i = 0; i < count; ++i) cities.emplace_back(Cities[(i * 5 + i / 3) % Size(Cities)]);
    return cities;
}

void EnsureCustomerDatabase(const String& path, int count) {
    TSQLiteDatabase db(path);
    db.ExecuteScript(u"CREATE TABLE IF NOT EXISTS customers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                     u"city TEXT, balance INTEGER);");
    std::vector<TFilterField> fields;
    std::vector<std::vector<TFieldValue>> columns;
    // Another gallery may be filling the file: write only inside a write
    // transaction, after looking again.
    db.ExecuteScript(u"BEGIN IMMEDIATE;");
    db.Query(u"SELECT count(*) FROM customers", {}, fields, columns);
    // count(*) comes back as a 64-bit integer; a matching count leaves the rows as they are and
    // only ends the transaction.
    if (std::get<std::int64_t>(columns[0][0]) == count) {
        db.ExecuteScript(u"COMMIT;");
        return;
    }
    const std::vector<String> names = PersianNames(count);
    const std::vector<String> cities = CustomerCities(count);
    // A table with any other count is emptied first, so ids run from 1 to count with no leftovers.
    db.ExecuteScript(u"DELETE FROM customers;");
    // Balance example: i = 1 gives 7919 % 500000 * 1000 = 7919000.
    for (int i = 0; i < count; ++i)
        db.Execute(u"INSERT INTO customers (id, name, city, balance) VALUES (?1, ?2, ?3, ?4)",
                   {std::int64_t{i + 1}, names[static_cast<std::size_t>(i)], cities[static_cast<std::size_t>(i)],
                    std::int64_t{(i * 7919) % 500000 * 1000}});
    db.ExecuteScript(u"COMMIT;");
}

}  // namespace zelan::gallery
