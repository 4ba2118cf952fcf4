/*
 * Sets the group's interactable flag first and then fires the trigger, so input changes without
 * waiting for the motion.
 */
#include "shell/overlay/UIManager.h"

void UIManager::ShowAll() {
    if (auto* group = _canvasGroup.Get()) group->interactable = false;
    if (auto* graph = _controller.Get()) graph->FireTrigger(_showTrigger);
}

void UIManager::HideAll() {
    if (auto* group = _canvasGroup.Get()) group->interactable = true;
    if (auto* graph = _controller.Get()) graph->FireTrigger(_hideTrigger);
}
