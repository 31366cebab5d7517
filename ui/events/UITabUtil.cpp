#include "ui/events/UITabUtil.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/Logman.h"
#include "foundation/NotificationCenter.h"
#include "ui/BtnAudioComponent.h"

namespace Vorkelgame {
namespace {

// A script value as a boolean: booleans as they are, numbers other than 0, the texts "true" and
// "false" (any case), anything else present counts as true.
bool ToBoolean(const lua::LuaTable& t, const char* key, bool absent) {
  lua_State* L = t.state();
  if (!L) return absent;
  const int top = lua_gettop(L);
  t.Push(L);
  lua_getfield(L, -1, key);
  bool out = absent;
  switch (lua_type(L, -1)) {
    case LUA_TNIL: break;
    case LUA_TBOOLEAN: out = lua_toboolean(L, -1) != 0; break;
    case LUA_TNUMBER: out = lua_tonumber(L, -1) != 0; break;
    case LUA_TSTRING: {
      std::string s = lua_tostring(L, -1);
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      out = s != "false";
      break;
    }
    default: out = true;
  }
  lua_settop(L, top);
  return out;
}

}  // namespace

void UITabUtil::ShowSelected(engine::GameObject* tab, bool on) {
  if (!tab) return;
  if (engine::Transform* sel = tab->transform()->Find("selected")) sel->gameObject()->SetActive(on);
}

void UITabUtil::Init(lua::LuaFunction call, lua::LuaTable self) {
  if (!_isAwake) Logman::LogError("This GameObject(" + gameObject()->name() + ") is not activated");
  DisposeAll();
  bool wire = true;
  if (self) {
    luaSelf = std::move(self);
    wire = ToBoolean(luaSelf, "addclick", true);
  }
  _callBack = std::move(call);
  _tabList.clear();
  _posList.clear();
  for (engine::Transform* child : std::vector<engine::Transform*>(transform()->children())) {
    engine::GameObject* tab = child->gameObject();
    if (!tab->activeSelf()) continue;
    ShowSelected(tab, false);
    if (wire) {
      auto* button = tab->GetComponent<engine::ui::Button>();
      if (!button) button = tab->AddComponent<engine::ui::Button>();
      auto* audio = button->GetComponent<BtnAudioComponent>();
      const int audioId = audio ? audio->audioID : -1;
      button->onClick().RemoveAllListeners();  // the template's own listeners stay
      button->onClick().AddListener(
          [owner = engine::Ref<UITabUtil>(this), target = engine::Ref<engine::ui::Button>(button), audioId] {
            NotificationCenter::Instance().Dispatcher("PlayClickAudio", audioId);
            if (UITabUtil* u = owner.get()) u->OnBtnHandler(target.get());
          });
    }
    _tabList.emplace_back(tab);
    _posList.push_back(child->localPosition());
  }
}

void UITabUtil::OnBtnHandler(engine::ui::Button* btn) {
  _currentBtn = engine::Ref<engine::ui::Button>(btn);
  for (size_t i = 0; i < _tabList.size(); ++i) {
    engine::GameObject* tab = _tabList[i].get();
    const bool chosen = btn && tab && tab->GetComponent<engine::ui::Button>() == btn;
    ShowSelected(tab, chosen);
    if (chosen) _currentIndex = static_cast<int>(i);
  }
  Report();
}

void UITabUtil::Highlight(int index) {
  engine::GameObject* tab = _tabList[static_cast<size_t>(index)].get();
  _currentBtn = engine::Ref<engine::ui::Button>(tab ? tab->GetComponent<engine::ui::Button>() : nullptr);
  for (size_t i = 0; i < _tabList.size(); ++i) ShowSelected(_tabList[i].get(), static_cast<int>(i) == index);
  _currentIndex = index;
}

void UITabUtil::Report() {
  if (!_callBack) return;
  const int index = _currentIndex + 1;
  if (luaSelf) _callBack.Call(luaSelf, index);
  else _callBack.Call(index);
}

void UITabUtil::CheckIndex(const char* op, int index) const {
  if (index >= 1 && index <= static_cast<int>(_tabList.size())) return;
  throw std::out_of_range(std::string(op) + ": tab index " + std::to_string(index) + " is outside 1 to " +
                          std::to_string(_tabList.size()));
}

void UITabUtil::SelectOne(int index) {
  CheckIndex("SelectOne", index);
  // By index, so tabs without a button (no click wiring) are chosen too.
  Highlight(index - 1);
  Report();
}

void UITabUtil::SetOneVisible(int index, bool boo) {
  CheckIndex("SetOneVisible", index);
  if (engine::GameObject* tab = _tabList[static_cast<size_t>(index - 1)].get()) tab->SetActive(boo);
  size_t slot = 0;
  for (const auto& ref : _tabList) {
    engine::GameObject* tab = ref.get();
    if (!tab || !tab->activeSelf()) continue;
    if (slot < _posList.size()) tab->transform()->set_localPosition(_posList[slot++]);
  }
}

void UITabUtil::DisplayAll() {
  for (size_t i = 0; i < _tabList.size(); ++i)
    if (engine::GameObject* tab = _tabList[i].get()) {
      tab->SetActive(true);
      tab->transform()->set_localPosition(_posList[i]);
    }
}

void UITabUtil::HiddenAll() {
  for (size_t i = 0; i < _tabList.size(); ++i)
    if (engine::GameObject* tab = _tabList[i].get()) {
      tab->SetActive(false);
      tab->transform()->set_localPosition(_posList[i]);
    }
}

void UITabUtil::SetPos(const std::vector<engine::GameObject*>& list) {
  for (size_t i = 0; i < list.size() && i < _posList.size(); ++i)
    if (list[i]) list[i]->transform()->set_localPosition(_posList[i]);
}

void UITabUtil::DisposeAll() {
  _callBack.Dispose();
  luaSelf.Dispose();
}

}  // namespace Vorkelgame
