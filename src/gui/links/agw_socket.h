#pragma once
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "core/links/agw_transport.h"

namespace bremora::gui {

// The packet engine connection on a QTcpSocket. Writes are queued and flushed by the
// event loop; nothing here runs pending events itself.
//
// Reads are bounded so that a flood from the engine cannot starve the window: the
// socket buffers at most kReadBufferBytes (beyond that TCP slows the engine down),
// and one event-loop turn hands on blocks of at most kBlockBytes for about kSliceMs
// before the rest waits for the next turn. Bytes are handed on in order, none lost.
//
// A held wake-up (holdWakeUntil) sets the socket's receive low-water mark, so that the
// system wakes the program only once that many bytes wait; it lasts at most kHoldMs, after
// which whatever waits is read.
class AgwSocket : public QObject, public AgwTransport {
    Q_OBJECT
  public:
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr qint64 kBlockBytes = 4 * 1024;
    static constexpr int kSliceMs = 4;
    static constexpr int kHoldMs = 1000;

    struct Handlers {
        std::function<void()> connected;
        std::function<void(const std::string&)> dataArrived;
        // The system's reason, as the status line shows it.
        std::function<void(const std::string&)> error;
    };

    explicit AgwSocket(QObject* parent = nullptr);
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    void close() override;
    void connectTo(const std::string& host, std::uint16_t port) override;
    bool isConnected() const override;
    void send(const std::string& bytes) override;
    void holdWakeUntil(std::size_t bytes) override;

  private:
    void readSlice();
    void setLowWater(int bytes);

    QTcpSocket socket_;
    QTimer nextSlice_;  // the rest of a flood, on the next event-loop turn
    QTimer holdLimit_;  // ends a held wake-up
    int lowWater_ = 1;  // the socket's receive low-water mark
    // Read into, then handed on as text: a text sized up for each read would clear
    // the whole block every time.
    std::array<char, kBlockBytes> raw_{};
    std::string block_;
    Handlers handlers_;
};

}  // namespace bremora::gui
