#pragma once
#include "engine/SingleInstance.h"
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "player/records/Forks.h"

// Fork tables set on a persistent object for the whole run; the first one that wakes is kept and
// later ones remove themselves.
class DistributionForks : public engine::Component {
public:
    static inline engine::SingleInstance<DistributionForks> Instance;

    std::vector<Forks> Forks1, Forks2, Forks3;
    std::vector<std::string> AllForks1, AllForks2, AllForks3;

    void Distribution() {}

protected:
    void OnWake() override;
};
