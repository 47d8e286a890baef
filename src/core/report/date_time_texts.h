#pragma once
// The date and time texts of the reports and the web page, in the user's own forms:
// the short date, the long time and the abbreviated month names of LC_TIME. Held as
// patterns and names so that tests can pin them; the defaults are a day/month/year date,
// a 24-hour time and English month names.
#include <array>
#include <string>

#include "core/util/date_time.h"

namespace bremora {

struct DateTimeTexts {
    // strftime patterns.
    std::string shortDatePattern = "%d/%m/%Y";
    std::string longTimePattern = "%H:%M:%S";
    std::array<std::string, 12> monthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

    std::string shortDate(const DateTime& when) const;
    std::string longTime(const DateTime& when) const;
    // month 1..12; "" outside.
    std::string abbreviatedMonth(int month) const;
    // The same texts with the windows' one date form (windowDate) as the short date:
    // what a report shown on screen is built with.
    DateTimeTexts forWindows() const;

  private:
    bool windowDate_ = false;
};

// The forms of the current LC_TIME locale (read through POSIX nl_langinfo, the only way
// the C library names them). A two-digit year in the locale's date form is
// widened to four digits: report files outlive the century's ambiguity.
DateTimeTexts localeDateTimeTexts();

}  // namespace bremora
