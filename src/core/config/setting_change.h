#pragma once
// One changeConfig: the key with its "=", the value, and whether it is stored in capitals.
#include <string>

namespace bremora {

struct SettingChange {
    std::string key;
    std::string value;
    bool upCase = false;

    bool operator==(const SettingChange&) const = default;
};

}  // namespace bremora
