#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "player/records/RecordMigration.h"
#include "story/assets/current/Cover.h"

// The menu's record upgrade and daily-reward check, run each time the menu starts. The cloud service
// has upgraded every record it loaded already, so here the upgrade only meets a record that came in
// another way (a debug load); then the daily reward is checked.
class Migrator : public engine::Component {
public:
    std::vector<std::shared_ptr<Cover>> _covers;

    void Migrate();
    // The cards of `covers` as the upgrade reads them.
    static RecordMigration::Cards CardsOf(const std::vector<std::shared_ptr<Cover>>& covers);
    // The story cards the content lists under the label "StoryCards", for the upgrade on load; none
    // when a package was left out.
    static std::optional<RecordMigration::Cards> ContentCards();
    // Whether every content package loaded: a run without one upgrades no record.
    static bool ContentIsWhole();

protected:
    void OnStart() override { Migrate(); }
    // While the menu is loaded, a later load of the record (after a games-platform sign-in) runs the
    // upgrade and the check again.
    void OnEnabled() override;
    void OnDisabled() override;
};
