/*
 * Builds object trees from named factories and keeps those templates in a map by name. Both
 * Instantiate overloads share one path: create an inactive root, let the factory fill it, then
 * activate it if asked.
 */
#include "engine/core/template.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

Template::Template(std::string templateName, Factory build)
    : name(std::move(templateName)), factory(std::move(build)) {}

GameObject* Template::Instantiate(Scene& scene, GameObject* parent, bool active) const {
    if (!factory) {
        Debug::LogError("template \"" + name + "\" has nothing to build");
        return nullptr;
    }
    // Created inactive so that the factory can finish the tree before SetActive wakes it.
    GameObject* root = scene.CreateGameObject(name, parent, false);
    factory(*root);
    if (active) {
        root->SetActive(true);
    }
    return root;
}

GameObject* Template::Instantiate(Scene& scene, Vec3 position, float rotationZ, GameObject* parent,
                                  bool active) const {
    // Asks for an inactive copy whatever `active` says, so that the pose is set before anything
    // wakes.
    GameObject* root = Instantiate(scene, parent, false);
    if (!root) {
        return nullptr;
    }
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotationZ(rotationZ);
    if (active) {
        root->SetActive(true);
    }
    return root;
}

void TemplateLibrary::Add(Template value) {
    std::string key = value.Name();
    // Replaces an entry in place, so a pointer got earlier from Find then shows the new template.
    templates[key] = std::move(value);
}

const Template* TemplateLibrary::Find(const std::string& name) const {
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [key, value] : templates) {
        names.push_back(key);
    }
    return names;
}

}  // namespace engine
