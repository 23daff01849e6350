#pragma once
// The Gregorian months by the names Persian speakers give them, January first
// and without "month" after them. One table for the whole library: the date
// words speak a Gregorian month with it and the date edit offers it to hosts.

#include <array>
#include <string_view>

namespace zelan {

inline constexpr std::array<std::u16string_view, 12> kGregorianMonthNames = {
    u"ژانویه", u"فوریه", u"مارس",    u"آوریل", u"مه",     u"ژوئن",
    u"ژولای",  u"آگوست", u"سپتامبر", u"اکتبر", u"نوامبر", u"دسامبر"};

}  // namespace zelan
