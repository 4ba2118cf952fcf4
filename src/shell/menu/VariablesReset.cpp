/*
 * Rebuilds the rows at each showing, so they carry the values recorded by then.
 */
#include "shell/menu/VariablesReset.h"

#include "shell/menu/StoryPreview.h"

void VariablesReset::OnEnabled() {
    if (auto* preview = storyPreview.Get()) preview->SetVariables();
}

void VariablesReset::OnDisabled() {
    if (auto* preview = storyPreview.Get()) preview->ResetVariables();
}
