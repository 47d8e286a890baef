#pragma once
// The layout of "bremora-history.sqlite" and the steps that bring an older file up to it.
// docs/history.md describes it for users who query the file themselves.
#include <cstddef>
#include <span>

namespace bremora {

// Step i brings a file of version i to version i + 1; a new file is version 0. Later
// versions only add steps, so every earlier file is migrated in place, in order.
std::span<const char* const> historyMigrations();

// The version this program writes: PRAGMA user_version of an up-to-date file.
int historySchemaVersion();

// PRAGMA application_id of the file: "BRMA".
inline constexpr int kHistoryApplicationId = 0x42524D41;

}  // namespace bremora
