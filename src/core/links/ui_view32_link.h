#pragma once
// The UI-View32 DDE and automation links, as the main form uses them. The main form
// works without one: COMMS "UI-View32" then opens no source and says so.
#include <string>

namespace bremora {

class UiView32Link {
  public:
    virtual ~UiView32Link() = default;
    virtual void startUIView32Link() = 0;
    virtual void startUIView32ActiveX() = 0;
    virtual void sendUIViewObject(const std::string& objectName, const std::string& comment) = 0;
    virtual void withdrawObject(const std::string& objectName) = 0;
    // Ends both links: another packet source is in use.
    virtual void closeUIView32Link() = 0;
};

}  // namespace bremora
