#pragma once
// A real Prometheus on loopback for the tests, scraping Bremora stations or federating
// from another Prometheus, and its query API.
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bremora::testing {

class PrometheusPeer {
  public:
    ~PrometheusPeer();

    // Starts Prometheus scraping 127.0.0.1:`targetPort` every second, and waits until
    // its API answers.
    bool start(std::uint16_t targetPort);
    // Starts it on the shipped share/prometheus/bremora.yml, alert rules and all, with
    // only its targets changed to 127.0.0.1 at `targetPorts`.
    bool startShipped(const std::vector<std::uint16_t>& targetPorts);
    // Starts it federating every second the job "bremora" from the Prometheus at
    // 127.0.0.1:`prometheusPort`, as a central Prometheus of a region would.
    bool startFederating(std::uint16_t prometheusPort);
    void stop();
    std::uint16_t port() const { return port_; }

    // The value of an instant query that returns exactly one sample; nullopt otherwise.
    std::optional<double> query(const std::string& expression);
    // Every series of an instant query's answer; nullopt when the query failed.
    std::optional<QJsonArray> queryAll(const std::string& expression);

    std::string log() const;

  private:
    bool run(const QByteArray& config);

    QTemporaryDir dir_;
    QProcess process_;
    std::uint16_t port_ = 0;
};

// `promtool check metrics` on `text`: "" when it passes, else what it says.
std::string promtoolCheckMetrics(const std::string& text);

}  // namespace bremora::testing
