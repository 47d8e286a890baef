#pragma once
// A real Prometheus on loopback for the tests, scraping one target every second, and
// its query API.
#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>

namespace bremora::testing {

class PrometheusPeer {
  public:
    ~PrometheusPeer();

    // Starts Prometheus scraping 127.0.0.1:`targetPort` with the label station=`station`,
    // and waits until its API answers.
    bool start(std::uint16_t targetPort, const std::string& station);
    void stop();

    // The value of an instant query that returns exactly one sample; nullopt otherwise.
    std::optional<double> query(const std::string& expression);

    std::string log() const;

  private:
    QTemporaryDir dir_;
    QProcess process_;
    std::uint16_t port_ = 0;
};

// `promtool check metrics` on `text`: "" when it passes, else what it says.
std::string promtoolCheckMetrics(const std::string& text);

}  // namespace bremora::testing
