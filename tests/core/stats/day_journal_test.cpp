/*
 * Checks that a day file plus its journal of later minute roll-overs rebuilds the running day. The
 * fixture encodes minutes 600 and 601 into a day file tagged 5. It then writes a journal header
 * for the same day and tag, and after storing each of minutes 602 and 605 it appends one record
 * carrying the window totals and bars. read() decodes the file and replays a journal onto it,
 * checking how many records replayRecordsJournal took. A torn or damaged tail must stop the replay
 * after the last whole record, and a header of another day or tag must give no records.
 */
#include "core/stats/day_journal.h"

#include <gtest/gtest.h>

#include <memory>

namespace bremora {
namespace {

// A day file of three minutes and the journal of two more roll-overs after it.
class DayJournal : public ::testing::Test {
  protected:
    DayJournal() {
        store(600, 4, "G4ABC (100%) ");
        store(601, 2, "G4ABC (100%) ");
        // The trailing 5 must match the header's 5; a journal with header 4 is refused below.
        encodeDayFile(day, *running, 2, 6, {4, 2}, file, 5);
        encodeJournalHeader(day, 5, journal);
        store(602, 9, "G4ABC (100%) ");
        // The window values given here and at 674 are the ones replay must leave behind: 4
        // minutes, 16 packets and four bars after the second record.
        encodeJournalRecord(*running, 602, 3, 15, {4, 2, 9}, journal);
        store(605, 1, "M0XYZ (50%) ");
        encodeJournalRecord(*running, 605, 4, 16, {4, 2, 9, 1}, journal);
    }

    void store(int minute, int packets, const std::string& stations) {
        MinuteSlot& slot = (*running)[minute];
        slot.filled = true;
        slot.packets = static_cast<std::int16_t>(packets);
        slot.topUser = "G4ABC";
        slot.setHopStationText(2, stations);
    }

    std::unique_ptr<SavedDay> read(std::string_view journalBytes, int expectedRecords) {
        auto saved = std::make_unique<SavedDay>();
        EXPECT_TRUE(decodeDayFile(file, *saved));
        EXPECT_EQ(replayJournal(journalBytes, *saved), expectedRecords);
        return saved;
    }

    DateTime day{2026, 12, 13, 0, 0, 0};
    std::unique_ptr<MinuteStore> running = std::make_unique<MinuteStore>();
    std::string file;
    std::string journal;
};

TEST_F(DayJournal, ReplayedOntoItsFileGivesTheRunningDay) {
    const auto saved = read(journal, 2);
    for (int m : {600, 601, 602, 605}) {
        ASSERT_TRUE(saved->store[m].filled) << m;
        EXPECT_EQ(saved->store[m].packets, (*running)[m].packets) << m;
        EXPECT_EQ(saved->store[m].topUser, "G4ABC") << m;
        EXPECT_EQ(saved->store[m].hopStationText(2), (*running)[m].hopStationText(2)) << m;
    }
    EXPECT_FALSE(saved->store[603].filled);
    EXPECT_EQ(saved->windowMinutes, 4);
    EXPECT_EQ(saved->windowPackets, 16);
    EXPECT_EQ(saved->windowBars, (WindowBars{4, 2, 9, 1}));
    // An unchanged station text is written as a reference, not again.
    EXPECT_EQ(journal.find("G4ABC (100%)"), std::string::npos);
}

TEST_F(DayJournal, ARecordTornByACrashEndsTheReplay) {
    // Every cut of 1 to 11 bytes falls inside the second record, so only minute 602 is replayed
    // and the window stays at the first record's 3 minutes.
    for (std::size_t cut = 1; cut < 12; ++cut) {
        const auto saved = read(std::string_view(journal).substr(0, journal.size() - cut), 1);
        EXPECT_TRUE(saved->store[602].filled);
        EXPECT_FALSE(saved->store[605].filled) << cut;
        EXPECT_EQ(saved->windowMinutes, 3);
    }
    std::string spoilt = journal;
    // A bit flipped near the end spoils the last record, which is dropped, while the first is
    // still replayed.
    spoilt[spoilt.size() - 3] ^= 0x40;
    read(spoilt, 1);
}

TEST_F(DayJournal, AJournalOfAnotherFileIsNotTaken) {
    std::string otherGeneration;
    encodeJournalHeader(day, 4, otherGeneration);
    // The 16-byte header is swapped for one with a different tag, or below a different day, and
    // then no record is applied.
    read(otherGeneration + journal.substr(16), 0);
    std::string otherDay;
    encodeJournalHeader({2026, 12, 12, 0, 0, 0}, 5, otherDay);
    read(otherDay + journal.substr(16), 0);
    read("", 0);
    read("BRMJNL", 0);
}

}  // namespace
}  // namespace bremora
