#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ModalData.h"

namespace Halden::UI::Modal {

// The dialog table, read in order: the first row whose identifier matches exactly wins.
class ModalDatabase {
public:
    std::vector<ModalData> m_ModalData;

    const ModalData* Find(const std::string& identifier) const;

    // Reads {"m_ModalData": [{"identifier": ..., "prefab": ...}, ...]}. A malformed file is logged and
    // gives nothing.
    static std::optional<ModalDatabase> Load(const std::filesystem::path& file);
};

} // namespace Halden::UI::Modal
