#pragma once
#include <QWidget>
#include <array>
#include <string>

#include "core/probe/probe_table_view.h"

class QLabel;

namespace bremora::gui {

// The Debug window (Form4): the latest probe's raw packet, its decoded values and the
// counters behind its reliability. Empty until the next probe arrives; closing it
// discards it.
class DebugWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DebugWindow(QWidget* parent);

    void setRawPacket(const std::string& text);
    void setDecoded(const std::string& text);
    void setCounters(const ProbeDebugCounters& counters);

    QLabel* rawPacketField() const { return label1_; }
    QLabel* decodedField() const { return label4_; }
    // "Expected # of Probes" to "Hour Start Time".
    QLabel* counterField(std::size_t row) const { return counters_[row]; }

  protected:
    // Enter and Escape close it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* label1_ = nullptr;
    QLabel* label4_ = nullptr;
    std::array<QLabel*, 5> counters_{};
};

}  // namespace bremora::gui
