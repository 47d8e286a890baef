#pragma once
// The quietest station of a full Channel Stations table, found without a walk through
// every station: the table is cut into blocks of 64 places and the quietest of each block
// is kept, so a new station compares the blocks' quietest and looks again only into the
// blocks that changed. Among equals the station nearer the start of the table is the
// quieter, as a walk from the start finds it. Held in place beside the table, a few
// hundred bytes, so the table's memory stays what it was.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace bremora {

// `Station` gives its day's airtime by totalAirtime(), which only grows.
template <std::size_t Places>
class QuietestStations {
  public:
    static constexpr std::size_t kBlock = 64;
    static constexpr std::size_t kBlocks = (Places + kBlock - 1) / kBlock;

    // Kept only while the table is full: until then nothing is dropped.
    bool active() const { return active_; }
    void reset() { active_ = false; }

    template <typename Station>
    void build(const std::vector<Station>& stations) {
        for (std::size_t block = 0; block < kBlocks; ++block)
            rescan(stations, block);
        active_ = true;
    }

    // The place of the quietest station; the table is not empty.
    template <typename Station>
    std::size_t quietest(const std::vector<Station>& stations) const {
        std::size_t best = kNone;
        double bestAirtime = 0.0;
        for (const std::uint16_t place : quietest_) {
            if (place == kNone)
                continue;
            // Strictly quieter: a later block's equal is further from the start.
            const double airtime = stations[place].totalAirtime();
            if (best == kNone || airtime < bestAirtime) {
                best = place;
                bestAirtime = airtime;
            }
        }
        return best;
    }

    // The station at `place` is new there, or its airtime grew.
    template <typename Station>
    void changed(const std::vector<Station>& stations, std::size_t place) {
        const std::size_t block = place / kBlock;
        const std::uint16_t held = quietest_[block];
        if (held == place) {
            rescan(stations, block);
        } else if (held == kNone || quieter(stations, place, held)) {
            quietest_[block] = static_cast<std::uint16_t>(place);
        }
    }

    // Looks into the block holding `place` again, after stations there moved or left.
    template <typename Station>
    void rescanAround(const std::vector<Station>& stations, std::size_t place) {
        rescan(stations, place / kBlock);
    }

  private:
    static constexpr std::uint16_t kNone = 0xFFFF;
    static_assert(Places < kNone);

    template <typename Station>
    static bool quieter(const std::vector<Station>& stations, std::size_t a, std::size_t b) {
        const double airtimeA = stations[a].totalAirtime();
        const double airtimeB = stations[b].totalAirtime();
        return airtimeA < airtimeB || (airtimeA == airtimeB && a < b);
    }

    template <typename Station>
    void rescan(const std::vector<Station>& stations, std::size_t block) {
        std::uint16_t best = kNone;
        double bestAirtime = 0.0;
        const std::size_t end = std::min(stations.size(), (block + 1) * kBlock);
        for (std::size_t place = block * kBlock; place < end; ++place) {
            const double airtime = stations[place].totalAirtime();
            if (best == kNone || airtime < bestAirtime) {
                best = static_cast<std::uint16_t>(place);
                bestAirtime = airtime;
            }
        }
        quietest_[block] = best;
    }

    std::array<std::uint16_t, kBlocks> quietest_{};
    bool active_ = false;
};

}  // namespace bremora
