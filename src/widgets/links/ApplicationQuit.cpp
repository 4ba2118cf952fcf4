/*
 * Connects the button to LinkOpener::Quit through a handle looked up at each press, so a destroyed
 * component is skipped.
 */
#include "widgets/links/ApplicationQuit.h"

#include "widgets/links/LinkOpener.h"

void ApplicationQuit::Quit() { LinkOpener::Quit(); }

void ApplicationQuit::OnStart() {
    wiring_.Connect(GetObject(), [self = GetHandle<ApplicationQuit>()] {
        if (auto* q = self.Get()) q->Quit();
    });
}
