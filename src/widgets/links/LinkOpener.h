#pragma once
#include <string>

// Opens addresses that come from scene content or story text on the device. Only web and mail
// addresses (http, https, mailto) are ever handed on; anything else (a file, a script, an app's
// own scheme) is refused and logged, whatever the device would have done with it.
struct LinkOpener {
    static bool IsOpenable(const std::string& url);
    // true when the device opened it.
    static bool Open(const std::string& url);
    // Asks the device to quit the app; false when there is no device.
    static bool Quit();
};
