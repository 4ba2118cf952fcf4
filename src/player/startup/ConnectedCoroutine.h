#pragma once
#include <string>

#include "engine/Component.h"

class AppUpdate;
class CloudAuth;
class VersionChecker;

// The boot driver on the boot scene's object: waits until the network is reachable (game time stands
// still and a dialog offers a retry meanwhile), registers the ads service and runs the identity step.
class ConnectedCoroutine : public engine::Component {
public:
    // The content holding the version checker (nothing in the game loads it yet).
    std::string VersionCheckerKey = "VersionChecker";

    ::CloudAuth* CloudAuth() const;
    ::AppUpdate* AppUpdate() const;

    void Connected();
    void Initialize();
    void Exit();
    // Given the version checker the content load gave (null when it failed).
    void CheckVersion(const VersionChecker* loaded);

protected:
    void OnWake() override;
    void OnStart() override;

private:
    void OnReachability(bool reachable);
};
