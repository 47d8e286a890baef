/*
 * Runs a real prometheus binary on a free loopback port for the tests and queries it over HTTP.
 * Each start method builds a YAML config: inline for one target or for federation, or the shipped
 * file with its example target replaced. run writes that config into the temporary dir, launches
 * prometheus with its storage and merged log there, and waits for the port to listen. query and
 * queryAll use port_, so they make sense only after a start has succeeded. promtoolCheckMetrics
 * stands apart and pipes text through promtool.
 */
#include "peer/prometheus_peer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "peer/direwolf_peer.h"

namespace bremora::testing {

PrometheusPeer::~PrometheusPeer() {
    stop();
}

bool PrometheusPeer::start(std::uint16_t targetPort) {
    // A 1 s scrape interval and timeout let the tests see new samples within about a second.
    return run(QStringLiteral("global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n"
                              "scrape_configs:\n  - job_name: bremora\n    static_configs:\n"
                              "      - targets: ['127.0.0.1:%1']\n")
                   .arg(targetPort)
                   .toUtf8());
}

bool PrometheusPeer::startShipped(const std::vector<std::uint16_t>& targetPorts) {
    const QString share = QStringLiteral(BREMORA_SHARE_DIR "/prometheus/");
    QFile shipped(share + "bremora.yml");
    // Fails when the shipped file cannot be read or the alert rules cannot be copied. QFile::copy
    // refuses an existing destination, so a second startShipped on the same peer fails here.
    if (!shipped.open(QIODevice::ReadOnly) ||
        !QFile::copy(share + "bremora-alerts.yml", dir_.filePath("bremora-alerts.yml")))
        return false;
    QByteArray config = shipped.readAll();
    const QByteArray example = "          - '127.0.0.1:8073'\n";
    // The example target must appear verbatim, indentation included. replace swaps in one line per
    // port, and an empty `targetPorts` leaves no targets.
    if (!config.contains(example))
        return false;
    QByteArray targets;
    for (const std::uint16_t port : targetPorts)
        targets += "          - '127.0.0.1:" + QByteArray::number(port) + "'\n";
    return run(config.replace(example, targets));
}

bool PrometheusPeer::startFederating(std::uint16_t prometheusPort) {
    // honor_labels keeps each federated series' own job and instance labels instead of this
    // scrape's. match[] takes only series with job="bremora".
    return run(QStringLiteral("global:\n  scrape_interval: 1s\n  scrape_timeout: 1s\n"
                              "scrape_configs:\n  - job_name: federate\n"
                              "    honor_labels: true\n    metrics_path: /federate\n"
                              "    params:\n      'match[]': ['{job=\"bremora\"}']\n"
                              "    static_configs:\n      - targets: ['127.0.0.1:%1']\n")
                   .arg(prometheusPort)
                   .toUtf8());
}

bool PrometheusPeer::run(const QByteArray& configText) {
    port_ = freeLoopbackPort();
    // freeLoopbackPort returning 0 means no port was found.
    if (port_ == 0 || !dir_.isValid())
        return false;
    QFile config(dir_.filePath("prometheus.yml"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(configText);
    config.close();
    // Merging stderr into the file lets log() show everything prometheus printed.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(dir_.filePath("prometheus.log"));
    process_.start(QStringLiteral("prometheus"),
                   {QStringLiteral("--config.file=") + config.fileName(),
                    QStringLiteral("--storage.tsdb.path=") + dir_.filePath("data"),
                    QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port_)});
    if (!process_.waitForStarted(5000))
        return false;
    // Startup gets up to 30 s to listen, against 5 s for the process itself to start.
    return waitUntilListening(port_, 30000);
}

void PrometheusPeer::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // A terminated prometheus gets 10 s to exit before it is killed.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::optional<QJsonArray> PrometheusPeer::queryAll(const std::string& expression) {
    QUrl url(QStringLiteral("http://127.0.0.1:%1/api/v1/query").arg(port_));
    // Fully encoded: a "+" left as it is would reach Prometheus as a blank.
    url.setQuery(QStringLiteral("query=") +
                 QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(expression))));
    // waitFor keeps events flowing so the reply can finish. On a timeout nullopt is returned, and
    // the reply goes with the manager when this scope ends.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    if (!waitFor([reply] { return reply->isFinished(); }, 5000))
        return std::nullopt;
    // An unparsable body gives an empty object, whose missing "status" yields nullopt.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    if (answer.value("status").toString() != "success")
        return std::nullopt;
    return answer.value("data").toObject().value("result").toArray();
}

std::optional<double> PrometheusPeer::query(const std::string& expression) {
    const auto result = queryAll(expression);
    if (!result || result->size() != 1)
        return std::nullopt;
    // Each sample's "value" is a pair of time and text number; for a value of "0.5" the result is
    // 0.5, and unparsable text gives nullopt.
    const QJsonArray value = result->at(0).toObject().value("value").toArray();
    bool ok = false;
    const double number = value.at(1).toString().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

std::string PrometheusPeer::log() const {
    QFile file(dir_.filePath("prometheus.log"));
    // Only the last 4000 bytes are returned, and "" when there is no log yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000).toStdString() : "";
}

std::string promtoolCheckMetrics(const std::string& text) {
    QProcess promtool;
    promtool.setProcessChannelMode(QProcess::MergedChannels);
    promtool.start(QStringLiteral("promtool"),
                   {QStringLiteral("check"), QStringLiteral("metrics")});
    if (!promtool.waitForStarted(5000))
        return "promtool did not start";
    promtool.write(text.data(), static_cast<qint64>(text.size()));
    // promtool reads the metrics on standard input; closing it sends end of file so promtool can
    // finish.
    promtool.closeWriteChannel();
    if (!promtool.waitForFinished(10000))
        return "promtool did not finish";
    const std::string said = promtool.readAll().toStdString();
    // A non-zero exit returns promtool's merged output, or a fixed text if it printed nothing.
    if (promtool.exitStatus() != QProcess::NormalExit || promtool.exitCode() != 0)
        return said.empty() ? "promtool failed" : said;
    return "";
}

}  // namespace bremora::testing
