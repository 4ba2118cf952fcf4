/*
 * Keeps one fork-table object alive across scene changes; a later one destroys its own object and
 * never takes the instance.
 */
#include "story/runtime/forks/DistributionForks.h"

#include "engine/Host.h"
#include "engine/Object.h"

void DistributionForks::OnWake() {
    if (Instance && Instance.Get() != this) {
        GetObject().Destroy();
        return;
    }
    Instance.Take(*this);
    engine::Host::Current().KeepAcrossScenes(GetObject());
}
