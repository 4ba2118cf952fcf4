#pragma once
#include "common/Global.h"
#include <string>

#include "engine/Component.h"

// A version text shipped in content, for comparing the content with the app.
class VersionChecker : public engine::Component {
public:
    std::string version;
    static inline common::Global<std::string> _version;

    // The content's version once one woke, else the app's own.
    static std::string GetVersion();
    static std::string AppVersion();
    // Whether the content's version is the app's.
    bool Check() const;

protected:
    void OnWake() override { _version = version; }
};
