/*
 * Keeps a single notice object and turns it on or off as problems come and go; Notice makes it on
 * demand.
 */
#include "shell/startup/SaveNotice.h"

#include "engine/Host.h"
#include "engine/localization/Localization.h"
#include "engine/ui/UiCanvas.h"

namespace {

// Above the dialogs (100): a dialog opened while saves fail must not hide that they do.
constexpr int NoticeSortOrder = 200;

// Returns the registered instance or builds one; Take registers the new one, so later calls find
// it instead of building a second.
SaveNotice& Notice() {
    if (SaveNotice* notice = SaveNotice::instance.Get()) return *notice;
    auto& host = engine::Host::Current();
    engine::Object& root = host.CreateObject("SaveNotice");
    host.KeepAcrossScenes(root);
    root.Add<engine::UiCanvas>().sortOrder = NoticeSortOrder;
    auto& notice = root.Add<SaveNotice>();
    notice.line = host.CreateObject("Text", &root).Add<engine::UiText>().GetHandle<engine::UiText>();
    SaveNotice::instance.Take(notice);
    return notice;
}

} // namespace

void SaveNotice::Report(const std::string& problem) {
    // A good save before any failure ends here, so no notice is built just to be hidden.
    if (problem.empty() && !instance) return;
    SaveNotice& notice = Notice();
    if (auto* text = notice.line.Get(); text && !problem.empty())
        text->SetText(engine::Localization::TextOrKey("SaveFailed") + " (" + problem + ")");
    notice.GetObject().Activate(!problem.empty());
}
