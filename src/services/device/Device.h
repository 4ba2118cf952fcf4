#pragma once
#include <string>

namespace services {

// What the game asks of the phone it runs on.
class Device {
public:
    virtual ~Device() = default;
    // Made once per installation and kept; the player's id when nobody is signed in.
    virtual std::string UniqueId() = 0;
    virtual std::string Region() const = 0; // two-letter country code, upper case
    virtual std::string Model() const = 0;
    virtual std::string AppVersion() const = 0;
    virtual std::string Clipboard() const = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual void Vibrate() = 0;
    // Opens a web or mail address; false (and nothing opened) for any other scheme.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual void Quit() = 0;
    // What went wrong with the device's own files, in words for the player; empty when nothing did.
    virtual std::string Problem() const { return {}; }
};

} // namespace services
