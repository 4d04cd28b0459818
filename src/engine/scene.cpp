/*
 * Keeps the process-wide table that leads from a scene's name to the factory that builds it.
 */
#include "engine/scene.h"

namespace ks {

SceneRegistry& SceneRegistry::Shared() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::Register(std::string name, SceneFactory factory) {
    // Registering a name again replaces its factory.
    factories_[std::move(name)] = std::move(factory);
}

std::vector<std::string> SceneRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

bool SceneRegistry::Has(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

const SceneFactory* SceneRegistry::Find(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace ks
