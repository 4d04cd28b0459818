#pragma once
// A screen: a root node that holds everything made for it, and its camera. Screens are
// built by factories registered under their names; loading one replaces the current one
// at a frame boundary, and everything it held is destroyed with it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/node.h"

namespace ks {

class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)), root_(name_) {}
    const std::string& name() const { return name_; }
    Node& root() { return root_; }
    const Node& root() const { return root_; }
    Camera camera;

  private:
    std::string name_;
    Node root_;
};

using SceneFactory = std::function<void(Scene&)>;

class SceneRegistry {
  public:
    static SceneRegistry& Shared();
    void Register(std::string name, SceneFactory factory);
    bool Has(std::string_view name) const;
    // Every registered name, in alphabetical order.
    std::vector<std::string> Names() const;
    const SceneFactory* Find(std::string_view name) const;
    void Clear() { factories_.clear(); }

  private:
    std::map<std::string, SceneFactory, std::less<>> factories_;
};

}  // namespace ks
