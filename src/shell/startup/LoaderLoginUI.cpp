/*
 * Writes one text once, on wake; a missing label is thrown and caught within the same method, so
 * it ends as an error in the log.
 */
#include "shell/startup/LoaderLoginUI.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Object.h"

void LoaderLoginUI::OnWake() {
    try {
        auto* text = label.Get();
        if (!text) text = GetObject().Get<engine::UiText>();
        if (!text) throw std::runtime_error("no label to write the sign-in caption into");
        text->SetText(caption + storeName);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Log::Format("LoaderLoginUI {0}", e.what()));
    }
}
