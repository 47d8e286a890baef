#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/links/agw_frame.h"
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
// An engine asked for raw frames writes each heard frame twice, the raw "K" frame and
// right after it its monitor text, in two writes: when a read ends just after a whole
// "K" frame, the text is waited for (at most kTwinWaitMs) and read in the same turn,
// so that a heard frame wakes the program once rather than twice.
class AgwSocket : public QObject, public AgwTransport {
    Q_OBJECT
  public:
    static constexpr qint64 kReadBufferBytes = 64 * 1024;
    static constexpr qint64 kBlockBytes = 4 * 1024;
    static constexpr int kSliceMs = 4;
    static constexpr int kTwinWaitMs = 5;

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

  private:
    void readSlice();
    // Hands on what the socket holds, for at most the rest of the slice; false when
    // the slice is over.
    bool readAvailable(const QElapsedTimer& slice);
    // Follows the frames' edges through the stream.
    void followFrames(std::string_view bytes);
    void forgetFrames();
    // The stream stands just after a whole "K" frame.
    bool afterRawFrame() const { return headerHave_ == 0 && dataLeft_ == 0 && frameKind_ == 'K'; }

    QTcpSocket socket_;
    QTimer nextSlice_;  // the rest of a flood, on the next event-loop turn
    // Read into, then handed on as text: a text sized up for each read would clear
    // the whole block every time.
    std::array<char, kBlockBytes> raw_{};
    std::string block_;
    Handlers handlers_;
    // Where the stream stands: within a header (headerHave_ of its bytes read), or
    // within the data of a frame of kind frameKind_ (dataLeft_ bytes to come).
    std::array<char, kAgwHeaderSize> header_{};
    std::size_t headerHave_ = 0;
    std::uint64_t dataLeft_ = 0;
    char frameKind_ = 0;
};

}  // namespace bremora::gui
