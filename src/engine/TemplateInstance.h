#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {

// Marks the root of a template that a scene document named by key ({"template": "Prefabs/UIOverlay"}).
// The document writer writes such an object back as that entry instead of its contents, so a document
// keeps following its template. It remembers the name and active flag the template itself gives its
// root, so that only an entry's own overrides are written. Not a document type: only the loader adds it.
class TemplateInstance : public Component {
public:
    std::string key;
    std::string templateName;
    bool templateActive = true;
};

} // namespace engine
