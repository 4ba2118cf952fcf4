/*
 * Has the preview rebuild its variable rows on showing and clear them on hiding.
 */
#include "shell/VariablesReset.h"

#include "shell/StoryPreview.h"

void VariablesReset::OnEnabled() {
    if (auto* preview = storyPreview.Get()) preview->SetVariables();
}

void VariablesReset::OnDisabled() {
    if (auto* preview = storyPreview.Get()) preview->ResetVariables();
}
