/*
 * Wires the button on its own object to quit the application through LinkOpener.
 */
#include "widgets/ApplicationQuit.h"

#include "widgets/LinkOpener.h"

void ApplicationQuit::Quit() { LinkOpener::Quit(); }

void ApplicationQuit::OnStart() {
    wiring_.Connect(GetObject(), [self = GetHandle<ApplicationQuit>()] {
        if (auto* q = self.Get()) q->Quit();
    });
}
