/*
 * Takes the app's version from the device service, or the built-in constant without one, and
 * compares it with the content's as exact text, so "1.2" and "1.2.0" differ.
 */
#include "player/startup/VersionChecker.h"

#include "common/Service.h"
#include "engine/Log.h"
#include "services/device/Device.h"

std::string VersionChecker::AppVersion() {
    if (auto device = Service<services::Device>::Get()) return device->AppVersion();
    return STORIES_APP_VERSION;
}

std::string VersionChecker::GetVersion() { return _version.empty() ? AppVersion() : _version; }

bool VersionChecker::Check() const {
    const std::string app = AppVersion();
    engine::Log::Info("APP VER: " + app + " SERVER DATA VER: " + version);
    return app == version;
}
