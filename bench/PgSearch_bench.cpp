// A search box on a shared PostgreSQL table of 1,000,000 customers: the
// first page (100 rows) of a `%fragment%` search through TPgDataSet, on a
// table with the trigram indexes the docs recommend
//     CREATE INDEX ... USING gin (name gin_trgm_ops)   (and on code)
// and on the same rows without them (a plain scan), in the same run. A
// selective search (`code like '%4242%'`, 0.04% of the rows: codes are
// "Z" and the seven-digit id) and a common one (`name like '%رض%'`, two
// letters of the generated names, 6.5%) are measured; BM_PgCount times
// RecordCount, which makes the server find every match.
//
// The server is named by ZELAN_PG_CONNECTION (a libpq connection string);
// the tables are made on the first run (bench/README.md).

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>

#include "apps/gallery/CustomerData.h"
#include "framework/data/PgDataSet.h"

namespace zelan {
namespace {

constexpr int Rows = 1000000;
const char* const Tables[] = {"bench_customers_plain", "bench_customers_trgm"};
const char16_t* const Searches[] = {u"code like '%4242%'", u"name like '%\u0631\u0636%'"};  // "رض"

std::string Connection() {
    const char* c = std::getenv("ZELAN_PG_CONNECTION");
    return c != nullptr ? c : "";
}

bool Exec(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const auto status = PQresultStatus(r);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN;
    if (!ok) fprintf(stderr, "%s: %s", sql.c_str(), PQresultErrorMessage(r));
    PQclear(r);
    return ok;
}

int CountRows(PGconn* conn, const char* table) {
    PGresult* r = PQexec(conn, (std::string("SELECT count(*) FROM ") + table).c_str());
    const int n = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(r, 0, 0)) : -1;
    PQclear(r);
    return n;
}

// Makes both tables once: the names through COPY, then the copy with the index.
bool PrepareTables() {
    static const bool ready = [] {
        PGconn* conn = PQconnectdb(Connection().c_str());
        bool ok = PQstatus(conn) == CONNECTION_OK;
        if (ok && (CountRows(conn, Tables[0]) != Rows || CountRows(conn, Tables[1]) != Rows)) {
            ok = Exec(conn, std::string("DROP TABLE IF EXISTS ") + Tables[0] + ", " + Tables[1]) &&
                 Exec(conn, std::string("CREATE TABLE ") + Tables[0] + " (id int, name text, code text)") &&
                 Exec(conn, std::string("COPY ") + Tables[0] + " FROM STDIN");
            if (ok) {
                const std::vector<String> names = gallery::PersianNames(Rows);
                std::string line;
                for (int i = 0; i < Rows && ok; ++i) {
                    char code[16];
                    std::snprintf(code, sizeof code, "Z%07d", i + 1);
                    line = std::to_string(i + 1) + "\t" + StringToUtf8(names[static_cast<std::size_t>(i)]) + "\t" +
                           code + "\n";
                    ok = PQputCopyData(conn, line.data(), static_cast<int>(line.size())) == 1;
                }
                ok = PQputCopyEnd(conn, nullptr) == 1 && ok;
                PQclear(PQgetResult(conn));
            }
            ok = ok && Exec(conn, "CREATE EXTENSION IF NOT EXISTS pg_trgm") &&
                 Exec(conn, std::string("CREATE TABLE ") + Tables[1] + " AS SELECT * FROM " + Tables[0]) &&
                 Exec(conn, std::string("CREATE INDEX ON ") + Tables[1] + " USING gin (name gin_trgm_ops)") &&
                 Exec(conn, std::string("CREATE INDEX ON ") + Tables[1] + " USING gin (code gin_trgm_ops)") &&
                 Exec(conn, "ANALYZE");
        }
        PQfinish(conn);
        return ok;
    }();
    return ready;
}

std::unique_ptr<TPgDataSet> Search(benchmark::State& state) {
    if (Connection().empty() || !PrepareTables()) {
        state.SkipWithError("no server (set ZELAN_PG_CONNECTION) or the tables could not be made");
        return nullptr;
    }
    auto ds = std::make_unique<TPgDataSet>(nullptr);
    ds->SetConnectionString(Utf8ToString(Connection()));
    ds->SetSQL(Utf8ToString(std::string("SELECT id, name, code FROM ") + Tables[state.range(0)]));
    ds->SetPageSize(100);
    ds->SetFilter(Searches[state.range(1)]);
    ds->Open();
    return ds;
}

void Label(benchmark::State& state) {
    state.SetLabel(std::string(state.range(0) == 0 ? "plain scan" : "trigram index") +
                   (state.range(1) == 0 ? ", selective" : ", common"));
}

void BM_PgFirstPage(benchmark::State& state) {
    auto ds = Search(state);
    if (!ds) return;
    for (auto _ : state) {
        state.PauseTiming();
        ds->SetFiltered(false);
        state.ResumeTiming();
        ds->SetFiltered(true);
        benchmark::DoNotOptimize(ds->FieldByName(u"name").AsString());
    }
    Label(state);
}
BENCHMARK(BM_PgFirstPage)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PgCount(benchmark::State& state) {
    auto ds = Search(state);
    if (!ds) return;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ds->SetFiltered(false);
        ds->SetFiltered(true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(n = ds->RecordCount());
    }
    state.counters["matches"] = n;
    Label(state);
}
BENCHMARK(BM_PgCount)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelan
