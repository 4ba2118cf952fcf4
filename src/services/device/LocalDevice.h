#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/device/Device.h"

namespace services {

// The device of this machine. The unique id lives in a file of the data folder; region and model
// come from the environment and the system; opened addresses are handed to an opener (by default
// only recorded, as a headless machine has no browser) and Quit calls the quit handler the app
// sets. Everything is settable, so tests script the device.
class LocalDevice final : public Device {
public:
    static constexpr const char* IdFileName = "device-id";

    explicit LocalDevice(std::filesystem::path dataFolder);

    std::string UniqueId() override;
    std::string Region() const override;
    std::string Model() const override;
    std::string AppVersion() const override;
    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;
    void Vibrate() override;
    bool OpenUrl(const std::string& url) override;
    void Quit() override;
    // Set when the id file was there but held no id: it was put aside and a new id made.
    std::string Problem() const override;

    static bool IsAllowedUrl(const std::string& url);

    void SetRegion(std::string region);
    void SetModel(std::string model);
    void SetAppVersion(std::string version);
    void SetUrlOpener(std::function<void(const std::string&)> opener);
    void SetQuitHandler(std::function<void()> handler);
    std::vector<std::string> OpenedUrls() const;
    int Vibrations() const;
    bool QuitRequested() const;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::string id_, region_, model_, version_, clipboard_, problem_;
    std::function<void(const std::string&)> opener_;
    std::function<void()> quit_;
    std::vector<std::string> opened_;
    int vibrations_ = 0;
    bool quitRequested_ = false;
};

} // namespace services
