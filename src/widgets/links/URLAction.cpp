/*
 * Opens whatever URL holds at the moment of the press, not its value at the start.
 */
#include "widgets/links/URLAction.h"

#include "widgets/links/LinkOpener.h"

bool URLAction::OpenURL() { return LinkOpener::Open(URL); }

void URLAction::OnStart() {
    wiring_.Connect(GetObject(), [self = GetHandle<URLAction>()] {
        if (auto* a = self.Get()) a->OpenURL();
    });
}
