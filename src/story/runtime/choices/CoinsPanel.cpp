/*
 * Shows or hides the child object and sets its motion graph's "coin" parameter to 1; a missing
 * child or graph is passed over without an error.
 */
#include "story/runtime/choices/CoinsPanel.h"

#include "engine/Object.h"
#include "engine/display/MotionGraph.h"

void CoinsPanel::OnWake() { instance.Take(*this); }

void CoinsPanel::Active(bool active) {
    if (active) Open();
    else Closed();
}

void CoinsPanel::Open() {
    if (auto* child = Child.Get()) child->Activate(true);
    SetCoin();
}

void CoinsPanel::Closed() {
    SetCoin();
    if (auto* child = Child.Get()) child->Activate(false);
}

void CoinsPanel::SetCoin() {
    if (auto* child = Child.Get())
        if (auto* graph = child->Get<engine::MotionGraph>()) graph->SetIntParam("coin", 1);
}
