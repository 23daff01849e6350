// The data layer's speed where a user feels it.
//
// BM_MemFilter: one keystroke of a search box over 100,000 held Persian
// names: the filter text `Name Like '%x%' or Name Like '%y%'` parsed, bound
// and run over every record (TMemDataSet, as the SQLite dataset holds its
// result). BM_SQLiteLike: SQLite's own query over the same rows in the same
// run, `SELECT name FROM customers WHERE name LIKE ?1 OR name LIKE ?2`,
// prepared once, then bound and stepped to the end for each keystroke.
// Both select the same records (checked before timing).
//
// BM_GridPageDown: Page Down in a data grid over 100,000 records, then the
// form painted on the headless window system.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "apps/gallery/CustomerData.h"
#include "framework/backends/headless/HeadlessWindowSystem.h"
#include "framework/data/DBGrids.h"
#include "framework/data/MemDataSet.h"
#include "framework/data/SQLiteDataSet.h"
#include "framework/ui/Forms.h"
#include "framework/ui/VirtualKeys.h"

namespace zelan {
namespace {

constexpr int Records = 100000;
// Two fragments a user might type: "رض" and "مه".
const String FragmentX = u"\u0631\u0636";
const String FragmentY = u"\u0645\u0647";

const std::vector<String>& Names() {
    static const std::vector<String> names = gallery::PersianNames(Records);
    return names;
}

// The two texts swap the fragments, so every keystroke is a new filter.
String FilterText(bool swapped) {
    const String& a = swapped ? FragmentY : FragmentX;
    const String& b = swapped ? FragmentX : FragmentY;
    return u"Name Like '%" + a + u"%' or Name Like '%" + b + u"%'";
}

std::unique_ptr<TMemDataSet> HeldNames() {
    auto ds = std::make_unique<TMemDataSet>(nullptr);
    ds->DefineFields({{u"Id", ftInteger}, {u"Name", ftString}});
    int id = 0;
    for (const String& n : Names()) ds->AppendRecord({std::int64_t{++id}, n});
    ds->Open();
    return ds;
}

struct TSQLiteNames {
    TSQLiteDatabase Db{u":memory:"};
    sqlite3_stmt* Stmt = nullptr;

    TSQLiteNames() {
        Db.ExecuteScript(u"CREATE TABLE customers (id INTEGER PRIMARY KEY, name TEXT); BEGIN;");
        for (const String& n : Names()) Db.Execute(u"INSERT INTO customers (name) VALUES (?1)", {n});
        Db.ExecuteScript(u"COMMIT;");
        sqlite3_prepare_v2(Db.Handle(), "SELECT name FROM customers WHERE name LIKE ?1 OR name LIKE ?2", -1, &Stmt,
                           nullptr);
    }
    ~TSQLiteNames() { sqlite3_finalize(Stmt); }

    int Count(bool swapped) {
        const String a = u"%" + (swapped ? FragmentY : FragmentX) + u"%";
        const String b = u"%" + (swapped ? FragmentX : FragmentY) + u"%";
        sqlite3_reset(Stmt);
        sqlite3_bind_text16(Stmt, 1, a.data(), static_cast<int>(a.size() * 2), SQLITE_TRANSIENT);
        sqlite3_bind_text16(Stmt, 2, b.data(), static_cast<int>(b.size() * 2), SQLITE_TRANSIENT);
        int n = 0;
        while (sqlite3_step(Stmt) == SQLITE_ROW) ++n;
        return n;
    }
};

void BM_MemFilter(benchmark::State& state) {
    auto ds = HeldNames();
    ds->SetFiltered(true);
    TSQLiteNames sqlite;
    ds->SetFilter(FilterText(false));
    if (ds->RecordCount() != sqlite.Count(false) || ds->RecordCount() == 0) {
        state.SkipWithError("the in-memory filter and SQLite disagree");
        return;
    }
    bool swapped = false;
    for (auto _ : state) {
        swapped = !swapped;
        ds->SetFilter(FilterText(swapped));
        benchmark::DoNotOptimize(ds->RecordCount());
    }
    state.counters["matches"] = ds->RecordCount();
}
BENCHMARK(BM_MemFilter)->Unit(benchmark::kMillisecond);

void BM_SQLiteLike(benchmark::State& state) {
    TSQLiteNames sqlite;
    bool swapped = false;
    int n = 0;
    for (auto _ : state) {
        swapped = !swapped;
        benchmark::DoNotOptimize(n = sqlite.Count(swapped));
    }
    state.counters["matches"] = n;
}
BENCHMARK(BM_SQLiteLike)->Unit(benchmark::kMillisecond);

void BM_GridPageDown(benchmark::State& state) {
    THeadlessWindowSystem ws;
    auto ds = HeldNames();
    auto* form = new TForm(nullptr);
    form->SetBoundsRect(Bounds(0, 0, 640, 480));
    auto* source = new TDataSource(form);
    source->SetDataSet(ds.get());
    auto* grid = new TDBGrid(form);
    grid->SetBoundsRect(Bounds(0, 0, 640, 480));
    grid->SetParent(form);
    grid->SetBiDiMode(bdRightToLeft);
    grid->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgRowLines, dgColLines, dgRowSelect});
    grid->AddColumn(u"Name", 300);
    grid->AddColumn(u"Id", 100);
    grid->Columns(0)->SetFooterFieldName(u"Name");
    grid->SetDataSource(source);
    form->Show();
    for (auto _ : state) {
        if (ds->GetRecNo() == ds->RecordCount()) ds->First();
        grid->KeyNavigate(VK_NEXT, {});
        benchmark::DoNotOptimize(ws.Paint(form).Ops().size());
    }
    state.counters["rows"] = grid->VisibleRowCount();
    delete form;
}
BENCHMARK(BM_GridPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelan
