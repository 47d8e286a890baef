#pragma once
// "BREMORA.XTR": the file that makes UI-View32 list this program as an add-on.
#include <filesystem>
#include <string>

namespace bremora {

// Writes the registration into UI-View32's folder, named by the folder text directly
// followed by "BREMORA.XTR" (the folder text ends with its separator). Does nothing when
// the folder is "" or a registration is already there, in any letter case: an existing one
// is never overwritten. "" on success or when nothing was done, else a message.
std::string registerAddOn(const std::string& uiView32Folder,
                          const std::filesystem::path& programFolder);

}  // namespace bremora
