#pragma once
// The three classes a counted frame's airtime goes to: heard straight from its sender,
// heard only through a digipeater, or a copy of a frame already heard.
#include <array>
#include <cstddef>

namespace bremora {

enum class AirtimeClass : std::size_t { Direct = 0, Digipeated = 1, Duplicate = 2 };
inline constexpr std::size_t kAirtimeClasses = 3;

// One figure per class, indexed by AirtimeClass.
template <typename T>
using AirtimeSplit = std::array<T, kAirtimeClasses>;

constexpr std::size_t classIndex(AirtimeClass c) {
    return static_cast<std::size_t>(c);
}

}  // namespace bremora
