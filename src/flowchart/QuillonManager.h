#pragma once
#include "engine/SingleInstance.h"
#include <atomic>
#include <mutex>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Quillon {

// The framework's process-wide manager, on a persistent object named "QuillonManager", created on
// first use. The managers it holds (camera, music) are added to its object by the parts that
// provide them, so it depends on none of them.
class QuillonManager : public engine::Component {
public:
    static inline engine::SingleInstance<QuillonManager> instance;
    static inline std::atomic<bool> applicationIsQuitting{false};

    // The manager, created under the lock when there is none yet; none (with a warning) while the
    // application is quitting.
    static QuillonManager* Instance();

    // Forgets the instance and the quitting flag (tests).
    static void ResetStatics();

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    static std::mutex& Lock();
};

} // namespace Quillon
