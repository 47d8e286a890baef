#pragma once
// What the windows that edit settings (Setup, the PHGR calculator) need from the main
// form: the settings in memory, changeConfig, the password scramble, the restart of the
// packet source and the status line. They never touch the settings file themselves.
#include <string>
#include <string_view>
#include <vector>

#include "core/config/setting_change.h"
#include "core/config/settings.h"

namespace bremora {

class SettingsEditor {
  public:
    virtual ~SettingsEditor() = default;

    virtual const Settings& settings() const = 0;
    // Saves one setting and re-reads all of them; "" on success, else a message.
    virtual std::string changeConfig(const std::string& key, const std::string& value,
                                     bool upCase) = 0;
    // Saves several settings in one replacement of the file, with the bytes that as many
    // changeConfig calls would leave; "" on success, else a message and nothing saved.
    virtual std::string changeConfigs(const std::vector<SettingChange>& changes) = 0;
    virtual std::string encrypt(std::string_view clear) const = 0;
    // Closes the packet engine connection and opens the source that COMMS names.
    virtual void startUpComms() = 0;
    virtual void setStatus(const std::string& text) = 0;
};

}  // namespace bremora
