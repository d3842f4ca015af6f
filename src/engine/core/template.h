#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/vec3.h"

namespace engine {

class GameObject;
class Scene;

/// A named factory for an object tree; every instantiation builds a fresh copy.
class Template {
public:
    /// Builds the tree on `root` (an inactive object already named after the template).
    using Factory = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Factory factory);

    /// The template's name.
    const std::string& Name() const { return name; }
    /// True when the template can build something.
    bool Valid() const { return static_cast<bool>(factory); }
    /// Builds a copy under `parent` (or as a root of `scene`); it wakes at once when `active`.
    GameObject* Instantiate(Scene& scene, GameObject* parent = nullptr, bool active = true) const;
    /// Builds a copy placed at a world position and z rotation (degrees).
    GameObject* Instantiate(Scene& scene, Vec3 position, float rotationZ,
                            GameObject* parent = nullptr, bool active = true) const;

private:
    std::string name;
    Factory factory;
};

/// Templates found by name.
class TemplateLibrary {
public:
    /// Adds or replaces a template.
    void Add(Template value);
    /// The template called `name`, or null.
    const Template* Find(const std::string& name) const;
    /// Every template name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Template> templates;
};

}  // namespace engine
