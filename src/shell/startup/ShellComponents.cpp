/*
 * Ties the names used in content to the shell's component classes and their members, so a stored
 * object can be read into them and written back. Plain values go through Field, links to other
 * components through Ref or Refs, and the dialog table, which needs loading, through a custom
 * reader and writer.
 */
#include "shell/startup/ShellComponents.h"

#include "dialogs/GenericModal.h"
#include "dialogs/ModalManager.h"
#include "dialogs/TextInputModal.h"
#include "engine/Log.h"
#include "shell/settings/Button_localization.h"
#include "shell/settings/UISaveGame.h"
#include "shell/startup/LoaderLoginUI.h"

using namespace Halden::UI::Modal;

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    registry.Register<ModalManager>("ModalManager")
        .Custom(
            "m_ModalDatabase",
            [](ModalManager& m, const engine::Json& v, engine::ReadContext& ctx) {
                // The key is kept beside the table because the writer below gives back the key,
                // not the table's content.
                m.m_ModalDatabaseKey = v.get<std::string>();
                const auto file = ctx.Assets().Locate(m.m_ModalDatabaseKey);
                if (!file) throw std::runtime_error("no dialog table under " + m.m_ModalDatabaseKey);
                auto table = ModalDatabase::Load(*file);
                if (!table) throw std::runtime_error("the dialog table " + m.m_ModalDatabaseKey + " is malformed");
                // Assigned last: a missing or malformed table throws before this, leaving the
                // manager the table it had.
                m.m_ModalDatabase = std::make_shared<const ModalDatabase>(std::move(*table));
            },
            [](const ModalManager& m, engine::WriteContext&) {
                return m.m_ModalDatabaseKey.empty() ? engine::Json(nullptr) : engine::Json(m.m_ModalDatabaseKey);
            })
        .Field("m_DefaultIdentifier", &ModalManager::m_DefaultIdentifier);
    // The casts are there because a pointer to a member inherited from a base has the base's type;
    // they make it a GenericModal pointer like those in the other calls.
    registry.Register<GenericModal>("GenericModal")
        .Base("Modal")
        .Ref("m_Title", &GenericModal::m_Title)
        .Ref("m_Body", &GenericModal::m_Body)
        .Ref("m_Error", &GenericModal::m_Error)
        .Ref("Backgroung", static_cast<engine::Handle<engine::UiImage> GenericModal::*>(&GenericModal::Backgroung))
        .Refs("m_Buttons",
              static_cast<std::vector<engine::Handle<engine::UiButton>> GenericModal::*>(&GenericModal::m_Buttons));
    registry.Register<TextInputModal>("TextInputModal")
        .Base("Modal")
        .Ref("m_Title", &TextInputModal::m_Title)
        .Ref("m_Input", &TextInputModal::m_Input)
        .Ref("m_Toggle", &TextInputModal::m_Toggle)
        .Ref("m_Close", &TextInputModal::m_Close)
        .Ref("Backgroung", static_cast<engine::Handle<engine::UiImage> TextInputModal::*>(&TextInputModal::Backgroung))
        .Refs("m_Buttons",
              static_cast<std::vector<engine::Handle<engine::UiButton>> TextInputModal::*>(&TextInputModal::m_Buttons));
    // Its list and index are taken from the tables when it starts.
    registry.Register<Button_localization>("Button_localization");
    registry.Register<LoaderLoginUI>("LoaderLoginUI")
        .Ref("label", &LoaderLoginUI::label)
        .Field("caption", &LoaderLoginUI::caption)
        .Field("storeName", &LoaderLoginUI::storeName);
    // By name alone: no field of it is bound to content here.
    registry.Register<UISaveGame>("UISaveGame");
}
