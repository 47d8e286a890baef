// docs/day-file.md read as a reader would write one from it: the journal the program
// writes is walked by the tables of the document alone (sizes, counts named in the
// fields, the station-text kinds), and every record must come out whole.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/stats/saved_day.h"
#include "core/util/crc32.h"
#include "core/util/file_access.h"
#include "support/program_folder_test.h"

namespace bremora {
namespace {

// The document is found from the test-data folder two levels up, so moving either one makes the
// first ASSERT fail.
const std::filesystem::path kDocument =
    std::filesystem::path(BREMORA_TEST_DATA) / ".." / ".." / "docs" / "day-file.md";

// size is the Size cell as written: empty, a byte count, a backticked count letter, or "each x
// count". field is the row's last cell.
struct Row {
    std::string size;
    std::string field;
};

// Strips spaces only; an all-space or empty cell gives the empty string.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The rows of the first table after the line starting with `heading`: its Size and its
// last column, header and rule left out.
std::vector<Row> tableAfter(const std::string& document, const std::string& heading) {
    std::istringstream in(document);
    std::string line;
    bool found = false;
    bool inTable = false;
    std::vector<Row> rows;
    int skipped = 0;
    while (std::getline(in, line)) {
        if (!found) {
            // A prefix match, so the first line starting with the heading wins, and a longer
            // heading with the same start also matches.
            found = line.rfind(heading, 0) == 0;
            continue;
        }
        // Lines before the table are passed over. The first non-table line after it ends the read,
        // so only the first table after the heading is taken.
        if (line.rfind("|", 0) != 0) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        // The header and the rule beneath it.
        if (skipped++ < 2)
            continue;
        std::vector<std::string> cells;
        // Cells run between bars, starting after the leading one. Text after the last bar is
        // dropped.
        std::size_t at = 1;
        for (std::size_t bar = line.find('|', at); bar != std::string::npos;
             at = bar + 1, bar = line.find('|', at)) {
            cells.push_back(trimmed(line.substr(at, bar - at)));
        }
        // Tables with an Offset column have the size second.
        const bool offset = cells.size() == 3 && !cells[1].empty() &&
                            std::isdigit(static_cast<unsigned char>(cells[1][0]));
        rows.push_back({offset ? cells[1] : cells[0], cells.back()});
    }
    return rows;
}

// Walks bytes by the document's rows, keeping every value read by its field.
class DocumentReader {
  public:
    DocumentReader(const std::string& document, std::string_view bytes)
        : document_(document), bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t position() const { return at_; }
    const std::vector<std::pair<std::string, std::string>>& values() const { return values_; }

    void read(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            if (!ok_)
                return;
            readRow(row);
        }
    }

  private:
    std::uint64_t integer(std::size_t size) {
        // Running past the bytes marks the reader failed, returns 0 and leaves the position
        // unmoved.
        if (at_ + size > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        // Little-endian: for bytes EA 07 the high byte is taken first, giving 0x07EA, that is
        // 2026.
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes_[at_ + i]);
        at_ += size;
        return value;
    }
    std::string take(std::size_t size) {
        if (at_ + size > bytes_.size()) {
            ok_ = false;
            return {};
        }
        at_ += size;
        return std::string(bytes_.substr(at_ - size, size));
    }
    // "`w`, stored minutes ..." and "length `k` of ..." name a count later rows use.
    static std::string namedCount(const std::string& field) {
        const std::size_t tick = field.find('`');
        // Only a backtick, one lowercase letter and a backtick count: "`w`, stored ..." gives "w",
        // "`u32`" gives nothing.
        if (tick == std::string::npos || tick + 2 >= field.size() || field[tick + 2] != '`' ||
            !std::islower(static_cast<unsigned char>(field[tick + 1])))
            return {};
        return field.substr(tick + 1, 1);
    }

    void readRow(const Row& row) {
        if (row.size.empty()) {
            if (row.field.find("minute record") != std::string::npos) {
                // The nested minute-record table is read in place through read, so its fields join
                // the same value list.
                read(tableAfter(document_, "Minute record,"));
            } else if (row.field.find("9 station texts") != std::string::npos) {
                for (int bucket = 0; bucket < 9; ++bucket)
                    readStationText();
            } else {
                ADD_FAILURE() << "a row without a size: " << row.field;
                ok_ = false;
            }
            return;
        }
        if (row.size.front() == '`') {
            // The letter must have been read by an earlier row, or map::at throws.
            values_.push_back({row.field, take(counts_.at(row.size.substr(1, 1)))});
            return;
        }
        const std::size_t times = row.size.find(" x ");
        if (times != std::string::npos) {
            // "2 x 9" reads nine 2-byte integers, each kept under the same field. The count may
            // also be a letter read earlier.
            const std::size_t each = std::stoul(row.size.substr(0, times));
            const std::string count = row.size.substr(times + 3);
            const std::size_t n =
                count.front() == '`' ? counts_.at(count.substr(1, 1)) : std::stoul(count);
            for (std::size_t i = 0; i < n; ++i)
                values_.push_back({row.field, std::to_string(integer(each))});
            return;
        }
        const std::uint64_t value = integer(std::stoul(row.size));
        if (const std::string name = namedCount(row.field); !name.empty())
            counts_[name] = value;
        values_.push_back({row.field, std::to_string(value)});
    }
    void readStationText() {
        // The kind table is parsed again for each of the nine texts.
        const std::vector<Row> kinds = tableAfter(document_, "Station text, one per hop bucket");
        const std::uint64_t kind = integer(1);
        // The station-text table: "First byte | Meaning | Followed by".
        for (const Row& row : kinds) {
            // The kind byte is matched against the First byte cell as a decimal string.
            if (row.size != std::to_string(kind))
                continue;
            if (row.field == "nothing")
                return;
            if (row.field.find("its length `u32`") != std::string::npos) {
                // A 4-byte length, then that many raw bytes kept as the text.
                values_.push_back({"station text", take(integer(4))});
                return;
            }
        }
        ADD_FAILURE() << "a station text of kind " << kind;
        ok_ = false;
    }

    // Only a reference is held, so the document string must outlive the reader, as must the bytes
    // behind bytes_.
    const std::string& document_;
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
    // Named counts live for the whole walk, and a later record overwrites a letter.
    std::map<std::string, std::uint64_t> counts_;
    std::vector<std::pair<std::string, std::string>> values_;
};

class DayFileDocument : public testing::ProgramFolderTest {
  protected:
    // Each stored minute gets topTotal 1 and its station text in hop bucket 2.
    void store(int minute, int packets, const std::string& topUser, const std::string& stations) {
        MinuteSlot& slot = (*running)[minute];
        slot.filled = true;
        slot.packets = static_cast<std::int16_t>(packets);
        slot.topUser = topUser;
        slot.topTotal = 1;
        slot.setHopStationText(2, stations);
    }

    std::unique_ptr<MinuteStore> running = std::make_unique<MinuteStore>();
    WindowBars bars{4, 2, 9};
};

TEST_F(DayFileDocument, AJournalReadByTheDocumentsTablesComesOutWhole) {
    std::ifstream in(kDocument, std::ios::binary);
    ASSERT_TRUE(in) << kDocument;
    const std::string document{std::istreambuf_iterator<char>(in), {}};

    const DateTime day{2026, 12, 13, 0, 0, 0};
    DayFileKeeper keeper(folder);
    store(600, 4, "G4ABC", "G4ABC (100%) ");
    // An empty string means success. The whole save leaves only the header in the journal, as the
    // two records counted below come from the two minute saves.
    ASSERT_EQ(keeper.saveWhole(day, {*running, 1, 4, bars}), "");
    store(601, 9, "M0XYZ-10", "G4ABC (100%) ");  // the same station text: kind 1
    ASSERT_EQ(keeper.saveMinute(day, {*running, 2, 13, bars}, 601), "");
    store(605, 1, "G4ABC", "M0XYZ-10 (50%) ");  // a new one: kind 2
    ASSERT_EQ(keeper.saveMinute(day, {*running, 3, 14, bars}, 605), "");
    std::string journal;
    ASSERT_EQ(readFileBytes(folder / "bremora.day.journal", journal), "");

    const std::vector<Row> header = tableAfter(document, "## The journal");
    const std::vector<Row> record = tableAfter(document, "Then one record per roll-over");
    ASSERT_EQ(header.size(), 6u);
    ASSERT_GE(record.size(), 6u);

    // Returns the first value whose field starts with start, or "(none)" when no field matches.
    const auto value = [](const auto& fields, const std::string& start) {
        for (const auto& [field, text] : fields) {
            if (field.rfind(start, 0) == 0)
                return text;
        }
        return std::string("(none)");
    };
    DocumentReader reader(document, journal);
    reader.read(header);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(journal.substr(0, 6), "BRMJNL");
    EXPECT_EQ(value(reader.values(), "version"), "1");
    EXPECT_EQ(value(reader.values(), "year"), "2026");
    EXPECT_EQ(value(reader.values(), "day of month"), "13");
    std::vector<std::vector<std::pair<std::string, std::string>>> records;
    // Records are read back to back until the bytes end; a record that overruns fails the ASSERT.
    while (reader.ok() && reader.position() < journal.size()) {
        const std::size_t start = reader.position();
        const std::size_t before = reader.values().size();
        reader.read(record);
        ASSERT_TRUE(reader.ok()) << "record at byte " << start;
        const auto& values = reader.values();
        // values() grows across records, so only the part added since before belongs to this one.
        records.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(before), values.end());
        // The body length and checksum cover exactly what the document says follows them.
        const std::size_t body = reader.position() - start - 8;
        EXPECT_EQ(records.back()[0].second, std::to_string(body));
        EXPECT_EQ(records.back()[1].second,
                  std::to_string(crc32(std::string_view(journal).substr(start + 8, body))));
    }
    EXPECT_EQ(reader.position(), journal.size());
    ASSERT_EQ(records.size(), 2u);

    // The fields land where the document puts them.
    EXPECT_EQ(value(records[0], "minute of day"), "601");
    EXPECT_EQ(value(records[0], "packets, "), "9");
    EXPECT_EQ(value(records[0], "the callsign"), "M0XYZ-10");
    EXPECT_EQ(value(records[0], "`w`"), "2");
    EXPECT_EQ(value(records[0], "station text"), "(none)");  // kind 1 carries no text
    EXPECT_EQ(value(records[1], "minute of day"), "605");
    // This is the 14 given to the second minute save.
    EXPECT_EQ(value(records[1], "packets of the window so far"), "14");
    EXPECT_EQ(value(records[1], "station text"), "M0XYZ-10 (50%) ");
}

}  // namespace
}  // namespace bremora
