// Gregorian <-> Solar conversion per date, beside ICU's Persian calendar and
// Qt's Jalali calendar measured in the same run over the same 200 years of
// consecutive days; and pattern formatting per call. "per_date" is the time
// for one date.

#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <QCalendar>
#include <QDate>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/SmartFaDate_ZEL_UNT.h"
#include "framework/rtl/DateUtils.h"

namespace zelan {
namespace {

using TFaDate = SmartFaDate_ZEL_UNT::TFaDate;

constexpr double kUnixEpoch = 25569;       // 1970-01-01 as a TDateTime
// Added to a whole day number to get Qt's Julian day, so day 0 maps to Julian day 2415019.
constexpr qint64 kJulianDayOfDay0 = 2415019;  // 1899-12-30

// One date in Solar parts, as TFaDate computed it; the Solar-to-Gregorian benchmarks feed all
// three peers the same triples.
struct SolarDay {
    Word year, month, day;
};

// 1 January 1925 .. 31 December 2124, one entry per day, in every peer's input form.
struct Sweep {
    // All four vectors are parallel: entry i is the same day in each form.
    std::vector<TDateTime> values;
    std::vector<SolarDay> solar;
    std::vector<QDate> qdates;
    std::vector<UDate> udates;

    // Steps one day at a time. The Solar parts are computed here, once, so the Zelan conversion is
    // not part of any peer's input cost.
    Sweep() {
        for (TDateTime g = EncodeDate(1925, 1, 1); g <= EncodeDate(2124, 12, 31); g += 1) {
            values.push_back(g);
            const TFaDate d(g);
            solar.push_back({d.Year(), d.Month(), d.Day()});
            qdates.push_back(QDate::fromJulianDay(static_cast<qint64>(g) + kJulianDayOfDay0));
            udates.push_back((g - kUnixEpoch) * 86400000.0);
        }
    }
};

// Built on the first call, which comes before a benchmark's timing loop, so building the sweep is
// never timed; every benchmark then shares it.
const Sweep& Days() {
    static const Sweep sweep;
    return sweep;
}

// Items are iterations times dates. The counter's rate multiplies by iterations and divides by
// time, and kInvert turns it into time per date, e.g. 73,049 dates in 7.3 ms gives about 100 ns.
void PerDate(benchmark::State& state, size_t dates) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * dates));
    state.counters["per_date"] = benchmark::Counter(static_cast<double>(dates),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The zone is cloned because createInstance takes ownership of the zone it is given. A failing
// status throws, so no benchmark runs without the calendar.
std::unique_ptr<icu::Calendar> PersianIcuCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
    if (U_FAILURE(status)) throw std::runtime_error("no ICU Persian calendar");
    return c;
}

// Throws when this Qt build cannot make a Jalali calendar.
QCalendar JalaliQtCalendar() {
    const QCalendar c(QCalendar::System::Jalali);
    if (!c.isValid()) throw std::runtime_error("no Qt Jalali calendar");
    return c;
}

// ---- Gregorian -> Solar ----

void BM_ToSolar_Zelan(benchmark::State& state) {
    const Sweep& days = Days();
    for (auto _ : state) {
        for (const TDateTime g : days.values) {
            const TFaDate d(g);
            // Summing the parts keeps all three of them computed.
            benchmark::DoNotOptimize(d.Year() + d.Month() + d.Day());
        }
    }
    PerDate(state, days.values.size());
}
BENCHMARK(BM_ToSolar_Zelan);

// The same days at 18:30, which go through DecodeDateTime for the time of day.
void BM_ToSolarWithTime_Zelan(benchmark::State& state) {
    const Sweep& days = Days();
    std::vector<TDateTime> evenings;
    // 0.770833 of a day is about 18.5 hours, so Hour() reads 18.
    for (const TDateTime g : days.values) evenings.push_back(g + 0.770833);
    for (auto _ : state) {
        for (const TDateTime g : evenings) {
            const TFaDate d(g);
            benchmark::DoNotOptimize(d.Year() + d.Month() + d.Day() + d.Hour());
        }
    }
    PerDate(state, evenings.size());
}
BENCHMARK(BM_ToSolarWithTime_Zelan);

void BM_ToSolar_Qt(benchmark::State& state) {
    const Sweep& days = Days();
    const QCalendar calendar = JalaliQtCalendar();
    for (auto _ : state) {
        for (const QDate& q : days.qdates) {
            // Sums the same parts as the Zelan loop, so each peer does the same work per date.
            const QCalendar::YearMonthDay p = calendar.partsFromDate(q);
            benchmark::DoNotOptimize(p.year + p.month + p.day);
        }
    }
    PerDate(state, days.qdates.size());
}
BENCHMARK(BM_ToSolar_Qt);

void BM_ToSolar_ICU(benchmark::State& state) {
    const Sweep& days = Days();
    const auto calendar = PersianIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    for (auto _ : state) {
        for (const UDate u : days.udates) {
            // The calendar is on GMT, so the milliseconds map straight to the day with no offset.
            calendar->setTime(u, status);
            benchmark::DoNotOptimize(calendar->get(UCAL_EXTENDED_YEAR, status) + calendar->get(UCAL_MONTH, status) +
                                     calendar->get(UCAL_DATE, status));
        }
    }
    PerDate(state, days.udates.size());
}
BENCHMARK(BM_ToSolar_ICU);

// ---- Solar -> Gregorian ----

void BM_ToGregorian_Zelan(benchmark::State& state) {
    const Sweep& days = Days();
    for (auto _ : state) {
        // Each date goes through the parts constructor and then back to a Gregorian day.
        for (const SolarDay& s : days.solar) benchmark::DoNotOptimize(TFaDate(s.year, s.month, s.day).ToGregorianDate());
    }
    PerDate(state, days.solar.size());
}
BENCHMARK(BM_ToGregorian_Zelan);

void BM_ToGregorian_Qt(benchmark::State& state) {
    const Sweep& days = Days();
    const QCalendar calendar = JalaliQtCalendar();
    for (auto _ : state) {
        for (const SolarDay& s : days.solar)
            benchmark::DoNotOptimize(calendar.dateFromParts(s.year, s.month, s.day).toJulianDay());
    }
    PerDate(state, days.solar.size());
}
BENCHMARK(BM_ToGregorian_Qt);

void BM_ToGregorian_ICU(benchmark::State& state) {
    const Sweep& days = Days();
    const auto calendar = PersianIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    for (auto _ : state) {
        for (const SolarDay& s : days.solar) {
            // clear() drops the fields left by the previous date, time of day included, so only
            // the three set here decide the result. ICU months count from 0, hence month - 1.
            calendar->clear();
            calendar->set(s.year, s.month - 1, s.day);
            benchmark::DoNotOptimize(calendar->getTime(status));
        }
    }
    PerDate(state, days.solar.size());
}
BENCHMARK(BM_ToGregorian_ICU);

// ---- Formatting ----

void BM_FormatString(benchmark::State& state) {
    // Fixed date and time, so every iteration formats the same value.
    const TFaDate d(EncodeDateTime(2024, 3, 20, 14, 5, 9, 7));
    for (auto _ : state) benchmark::DoNotOptimize(d.ToString(u"dddd d mmmm yyyy HH:nn:ss"));
    // One call per iteration, so per_date is the time of one format.
    PerDate(state, 1);
}
BENCHMARK(BM_FormatString);

}  // namespace
}  // namespace zelan
