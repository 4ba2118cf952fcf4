/*
 * Reads the dialog table from JSON and finds rows by a linear scan. Failures while loading meet in
 * one catch, so the caller gets either the complete table or nothing.
 */
#include "dialogs/ModalDatabase.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace Halden::UI::Modal {

// The result points into m_ModalData, so adding or removing rows can leave it dangling.
const ModalData* ModalDatabase::Find(const std::string& identifier) const {
    for (const auto& row : m_ModalData)
        if (row.identifier == identifier) return &row;
    return nullptr;
}

std::optional<ModalDatabase> ModalDatabase::Load(const std::filesystem::path& file) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open the file");
        const auto json = nlohmann::json::parse(in);
        ModalDatabase database;
        // at() throws on a missing member, so one incomplete row rejects the whole table.
        for (const auto& row : json.at("m_ModalData"))
            database.m_ModalData.push_back(
                {row.at("identifier").get<std::string>(), row.at("prefab").get<std::string>()});
        return database;
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Log::Format("Dialog table {0} not loaded: {1}", file.string(), e.what()));
        return std::nullopt;
    }
}

} // namespace Halden::UI::Modal
