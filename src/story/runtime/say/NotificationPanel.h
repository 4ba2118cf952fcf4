#pragma once
#include "engine/SingleInstance.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "flowchart/Variable.h"
#include "flowchart/VariableInfo.h"
#include "story/runtime/say/Notification.h"

namespace Quillon {

// Shows stat notifications (a variable changed) and info notifications (a note) as copies of its
// two templates, under itself. Their state is plain (Notification), so a front end can draw them.
class NotificationPanel : public engine::Component {
public:
    static constexpr double kStatSeconds = 3;
    static constexpr double kDefaultHideSeconds = 3;
    static constexpr int kLongNoteMinimumSeconds = 3;
    static constexpr std::size_t kLongNoteCharacters = 180;

    static inline engine::SingleInstance<NotificationPanel> instance; // set when the panel wakes

    float countdown = 0;
    engine::Handle<engine::Object> infoNotification;
    engine::Handle<engine::Object> statNotification;

    // A stat notification: icon, counter "+value" / "-value" for Add / Subtract (the template's
    // counter otherwise), the translated description; it fades out after 3 seconds.
    void LoadPanel(const VariableInfo& info, SetOperator op);
    // An info notification with a translated note. A short note calls onComplete at once and hides
    // after hideTime seconds (3 when 0 or less); a note of 180 characters or more waits for a tap
    // through the scene's click waiter (at least 3 seconds), then hides at once and calls onComplete.
    void LoadPanel(const std::string& note, float hideTime, std::function<void()> onComplete);

    // The notifications being shown, oldest first.
    std::vector<Notification*> Shown() const;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    Notification* Copy(const engine::Handle<engine::Object>& templ);
    engine::Routine ShowStat(engine::Handle<Notification> shown);
    engine::Routine ShowInfo(engine::Handle<Notification> shown, double hideSeconds, bool waitForTap,
                             std::function<void()> onComplete);
    static engine::Routine Fade(engine::Handle<Notification> shown, float to, double seconds);
};

} // namespace Quillon
