// HISTORY_DAYS=: how many days before today the history file keeps.
#include <gtest/gtest.h>

#include "core/config/password_scramble.h"
#include "core/config/settings_reader.h"

namespace bremora {
namespace {

struct DaysCase {
    const char* file;
    int days;
};

TEST(HistoryDaysSetting, ReadsWholeDaysAndKeepsTheDefaultOtherwise) {
    PasswordScramble scramble;
    scramble.fillScrambleTable();
    for (const DaysCase& c : {DaysCase{"CALLSIGN=G4MON\r\n", 400},
                              DaysCase{"HISTORY_DAYS=30\r\n", 30},
                              DaysCase{"HISTORY_DAYS=0\r\n", 0},
                              DaysCase{"HISTORY_DAYS=a year\r\n", 400},
                              DaysCase{"HISTORY_DAYS=99999\r\n", 400}}) {
        Settings settings;
        settings.HISTORY_DAYS = 7;  // a re-read starts from the default
        readSettingsText(c.file, settings, scramble);
        EXPECT_EQ(settings.HISTORY_DAYS, c.days) << c.file;
    }
}

}  // namespace
}  // namespace bremora
