/*
 * Assigns two static callbacks of DBProcessor, so a later call replaces them rather than adding a
 * second pair.
 */
#include "shell/startup/CloudDialogs.h"

#include "common/Service.h"
#include "dialogs/ModalManager.h"
#include "player/cloud/DBProcessor.h"
#include "services/device/Device.h"
#include "shell/startup/SaveNotice.h"

void InstallCloudDialogs() {
    DBProcessor::OnLoadFailed = [](const std::string& message) {
        using Halden::UI::Modal::ModalButton;
        Halden::UI::Modal::ModalManager::Show(
            "UserLoginFailed",
            {ModalButton("OK"), ModalButton("CopyUID",
                                            [] {
                                                // Device and user id are looked up when the button
                                                // is pressed, not when the dialog opens; with no
                                                // device service the press copies nothing.
                                                if (auto device = Service<services::Device>::Get())
                                                    device->SetClipboard(DBProcessor::GetUserID());
                                            })},
            true, message);
    };
    DBProcessor::OnSaveProblem = [](const std::string& problem) { SaveNotice::Report(problem); };
}
