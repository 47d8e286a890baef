#pragma once
// A serial line as the KISS link sees it. Qt's serial port lives in its own module,
// opened when a station first opens a serial TNC (see module_loader.h): it and the
// device library it brings are not mapped by the stations that talk to an engine on the
// network, nearly all of them.
#include <QIODevice>
#include <QString>
#include <functional>

namespace bremora::gui {

class SerialLine {
  public:
    struct Handlers {
        std::function<void()> readyRead;
        // The system's reason for a fault on the open line, e.g. the device unplugged.
        std::function<void(const QString&)> failed;
    };

    virtual ~SerialLine() = default;
    // Opens `device` at `baud`, 8 data bits, no parity, one stop bit, no flow control.
    // The system's reason when it cannot; empty once the line is open.
    virtual QString open(const QString& device, qint32 baud) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // The open line's bytes, both ways.
    virtual QIODevice& device() = 0;
};

// The module's one function: a closed line that reads up to `readBufferBytes` ahead.
using MakeSerialLine = SerialLine* (*)(SerialLine::Handlers handlers, qint64 readBufferBytes);
inline constexpr const char* kSerialLineModule = "bremora_serial";
inline constexpr const char* kMakeSerialLine = "bremoraMakeSerialLine";

}  // namespace bremora::gui
