#pragma once
// zdate: Solar/Gregorian conversion, Persian date patterns and numbers in
// Persian words from the command line. The program is main() around RunZDate,
// so the commands can be driven in-process with string streams.
//
//   zdate                        today in both calendars, with day names and in words
//   zdate g2s YYYY-MM-DD         Gregorian -> Solar, printed yyyy/mm/dd
//   zdate s2g yyyy/mm/dd         Solar -> Gregorian, printed YYYY-MM-DD
//   zdate format yyyy/mm/dd PATTERN
//   zdate words DIGITS
//   zdate g2s|s2g|words -        one input per line from `in`, one result per line
//
// Text in and out is UTF-8.

#include <iosfwd>
#include <span>
#include <string>

namespace zelan::zdate {

// Exit statuses of RunZDate.
enum TExitCode : int {
    ecOk = 0,
    ecBadInput = 1,  // an input was not a valid date or number (in batch mode: any input)
    ecUsage = 2,     // unknown command or wrong number of arguments
};

// Runs one command line; `args` excludes the program name. Results go to
// `out`, one per line; each bad input gets one line "zdate: ..." on `err`,
// quoting at most 40 bytes of it with control bytes and broken UTF-8 as \xNN.
// In batch mode every input line gets one output line, empty for a bad one
// (whose error names its line number), so the lines stay aligned.
// Digits may be ASCII, Persian or Arabic-Indic in every command; a number for
// `words` has 1 to 15 digits, leading zeros included, and any run of zeros
// is zero.
int RunZDate(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zelan::zdate
