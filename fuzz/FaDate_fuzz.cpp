// Arbitrary bytes as a date text for both TFaDate units, and as a TDateTime.
// Every input either gives a value or raises the documented error; the value's
// operations then raise nothing but EConvertError from ToGregorianDate.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/SmartFaDate_ZEL_UNT.h"
#include "core/UFaDate.h"

namespace {

using namespace zelan;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameParts(const TFaDateBase& a, const TFaDateBase& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day() && a.Hour() == b.Hour() &&
           a.Minute() == b.Minute() && a.Second() == b.Second() && a.MilliSecond() == b.MilliSecond();
}

void Exercise(const TFaDateBase& d) {
    const bool realMonth = d.Month() >= 1 && d.Month() <= 12;
    Check(d.ToString().size() >= 10);
    Check(!d.ToDateString().empty() && !d.ToTimeString().empty());
    Check(d.MonthName().empty() != realMonth);
    Check(d.DayName().empty() != realMonth && d.DaySmallName().empty() != realMonth);
    Check(realMonth ? d.GetDayOfWeek() >= 1 && d.GetDayOfWeek() <= 7 : d.GetDayOfWeek() == 0);
    Check(realMonth ? d.GetDaysInMonth() >= 29 : d.GetDaysInMonth() == 0);
    (void)d.GetDayOfYear();
    TDateTime g = 0;
    try {
        g = d.ToGregorianDate();
    } catch (const EConvertError&) {
        Check(!realMonth || d.Year() > 9000 || d.Hour() > 23 || d.Minute() > 59 || d.Second() > 59 ||
              d.MilliSecond() > 999);
        return;
    }
    (void)d.GetGregorianDateString();
    // Days before Solar year 0 wrap to far-future years and do not come back.
    static const TDateTime kSolarYear0 = SmartFaDate_ZEL_UNT::TFaDate(0, 1, 1).ToGregorianDate();
    if (g < kSolarYear0) return;
    // The Gregorian day names the same Solar day again (days past the month's
    // end come back normalised).
    const SmartFaDate_ZEL_UNT::TFaDate back(g);
    Check(back.ToGregorianDate() == g);
    Check(back.GetDayOfWeek() == d.GetDayOfWeek());
    if (d.Day() >= 1 && d.Day() <= d.GetDaysInMonth()) Check(SameParts(back, d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));

    const SmartFaDate_ZEL_UNT::TFaDate smart(text);
    Exercise(smart);
    try {
        const auto host = UFaDate::TFaDate::CreateByPersianDate(text);
        // Both units read a readable text alike.
        Check(SameParts(*host, smart));
        Exercise(*host);
    } catch (const EArgumentException& e) {
        Check(e.Message() == u"Invalid persian date format!" && smart.Year() == 0 && smart.Month() == 0);
    } catch (const EConvertError&) {
        Check(smart.Year() == 0 && smart.Month() == 0 && smart.Day() == 0);
    }

    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        const auto fromValue = UFaDate::TFaDate::CreateByGregorianDate(value);
        Exercise(*fromValue);
        const auto fromParts = SmartFaDate_ZEL_UNT::TFaDate::CreateByGregorianDate(data[0] | data[1] << 8,
                                                                                   data[2] | data[3] << 8,
                                                                                   data[4] | data[5] << 8);
        Exercise(*fromParts);
    }
    return 0;
}
