#pragma once
// A content loader over in-memory fixtures for the language, launcher-text and panel tests: texts
// by path, and object templates by path that are handed out as copies. Texts of the language table
// are written into a template before it is copied, as the content loader does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/GameLoader.h"
#include "content/PrefabString.h"
#include "engine/content/Assets.h"
#include "engine/scene/GameObject.h"

namespace testsupport {

class FixtureLoader : public Vorkelgame::GameLoader {
  ENGINE_TYPE("Test.FixtureLoader")
 public:
  // Makes a loader on its own object and makes it the current one.
  static FixtureLoader* Create() {
    auto* go = engine::GameObject::Create("FixtureLoader");
    auto* l = go->AddComponent<FixtureLoader>();
    l->Initialize();
    return l;
  }

  std::map<std::string, std::string> texts;
  // Templates are kept inactive, so only their copies run.
  std::map<std::string, engine::Ref<engine::GameObject>> templates;
  // Objects built afresh for every hand-out (each call makes a new hierarchy).
  std::map<std::string, std::function<engine::GameObject*()>> builders;
  // Plain assets handed out as they are (sprites and the like).
  std::map<std::string, engine::Ref<engine::Object>> objects;
  std::vector<std::string> loads;
  int unloads = 0;

  void AddTemplate(const std::string& path, engine::GameObject* go) {
    go->SetActive(false);
    templates[path] = go;
  }

  void Init() override {}
  engine::Object* LoadAssetSync(const std::string& path, const Vorkelgame::AssetType& type, bool inst,
                                bool) override {
    loads.push_back(path);
    if (auto t = texts.find(path); t != texts.end()) return engine::ObjectStore::New<engine::TextAsset>(t->second);
    if (auto o = objects.find(path); o != objects.end()) return o->second.get();
    if (auto b = builders.find(path); b != builders.end() && inst) {
      engine::GameObject* go = b->second();
      Vorkelgame::Asset::Runtime::PrefabString::Instance().LoadStaticText("Assets/" + path, go);
      go->SetActive(true);
      return go;
    }
    auto p = templates.find(path);
    if (p == templates.end() || !p->second) return nullptr;
    engine::GameObject* tpl = p->second.get();
    Vorkelgame::Asset::Runtime::PrefabString::Instance().LoadStaticText("Assets/" + path, tpl);
    if (!inst) return tpl;
    engine::GameObject* copy = engine::GameObject::Instantiate(tpl);
    copy->SetActive(true);
    return copy;
  }
  void LoadAssetASync(const std::string&, const Vorkelgame::AssetType&, Callback callback, bool, std::any param,
                      bool) override {
    if (callback) callback(nullptr, param);
  }
  void UnLoadGameObject(engine::Object* obj) override {
    ++unloads;
    if (!obj) return;
    for (auto& [path, tpl] : templates)
      if (tpl.get() == obj) return;
    engine::Object::Destroy(obj);  // instances go at the end of the frame, as with the content loader
  }
  void DumpAssetMap() override {}
  void OnLevelChanged() override {}
  void Reset() override {}
  void UnLoadAssetUnit(const std::string&) override {}
};

}  // namespace testsupport
