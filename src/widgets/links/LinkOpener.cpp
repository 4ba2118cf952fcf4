/*
 * Puts the address check and the device lookup in one place for the link widgets. Every failure is
 * logged and returned as false rather than thrown.
 */
#include "widgets/links/LinkOpener.h"

#include "common/Service.h"
#include "engine/Log.h"
#include "services/device/Device.h"
#include "services/device/LocalDevice.h"

using engine::Log;

bool LinkOpener::IsOpenable(const std::string& url) { return services::LocalDevice::IsAllowedUrl(url); }

bool LinkOpener::Open(const std::string& url) {
    // Checked before the device is looked up, so a forbidden address is reported as refused even
    // when there is no device.
    if (!IsOpenable(url)) {
        Log::Warning(Log::Format("Refused to open \"{0}\": only http, https and mailto addresses open", url));
        return false;
    }
    auto device = Service<services::Device>::Get();
    if (!device) {
        Log::Warning("No device to open an address on");
        return false;
    }
    return device->OpenUrl(url);
}

bool LinkOpener::Quit() {
    auto device = Service<services::Device>::Get();
    if (!device) {
        Log::Warning("No device to quit");
        return false;
    }
    device->Quit();
    return true;
}
