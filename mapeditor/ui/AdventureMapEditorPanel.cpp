/*
 * Wires the main panel's controls to the editor's managers. Awake fills the choosers and hooks
 * their callbacks, which pass new values to the camera, grid or node manager, while six event-bus
 * listeners bring in scene loads and node or area picks and swap the editor panels to match. The
 * brush radius reaches the slider, the text field and the camera through set_radius. The names
 * last shown are remembered so that Update can spot a rename. Controls come from refs that may be
 * empty, so each use is null-checked.
 */
#include "mapeditor/ui/AdventureMapEditorPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Utf16.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/MapFile.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/ui/MapAreaEditorPanel.h"
#include "mapeditor/ui/MapAreaList.h"
#include "mapeditor/ui/MapNodeEditorPanel.h"
#include "mapeditor/ui/NodeLists.h"
#include "mapeditor/ui/UIEvent.h"
#include "mapeditor/ui/UIWidgets.h"

namespace com::vorkelgame::tools {
namespace {

// Accepts null, so a panel that lacks one of its bars still runs.
void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

// Gives null for a null event and for one that is not an ObjEvent, since dynamic_cast yields null
// in both cases; the callers hand that null on to Init.
template <class T>
T* ObjOf(IEvent* ievt) {
  auto* e = dynamic_cast<ObjEvent*>(ievt);
  return e ? ObjectArg<T>(e->obj) : nullptr;
}

std::shared_ptr<MapAreaData> AreaOf(IEvent* ievt) {
  auto* e = dynamic_cast<ObjEvent*>(ievt);
  if (!e) return nullptr;
  // The pointer form of any_cast returns null on a type mismatch instead of throwing. The match is
  // exact: a payload holding a raw MapAreaData* counts as no area.
  if (auto* p = std::any_cast<std::shared_ptr<MapAreaData>>(&e->obj)) return *p;
  return nullptr;
}

}  // namespace

// These five getters stand here because the header only forward-declares their types; the full
// definitions are included above.
UIRecover* AdventureMapEditorPanel::itemsBar() const { return itemsBar_.get(this); }
MapNodeEditorPanel* AdventureMapEditorPanel::pMapNodeEditor() const { return pMapNodeEditor_.get(this); }
MapAreaEditorPanel* AdventureMapEditorPanel::pMapAreaEditor() const { return pMapAreaEditor_.get(this); }
MapNodeList* AdventureMapEditorPanel::mMapNodeList() const { return mMapNodeList_.get(this); }
MapAreaList* AdventureMapEditorPanel::mMapAreaList() const { return mMapAreaList_.get(this); }

void AdventureMapEditorPanel::Fields(engine::FieldArchive& a) {
  // Each string is the key its value is archived under, so a renamed member has to keep its key to
  // match stored panels. The radius and the show flags are not archived here and start from their
  // header defaults.
  btnNew_.Field(a, "btnNew", this);
  btnImport_.Field(a, "btnImport", this);
  btnExport_.Field(a, "btnExport", this);
  btnSaveAs_.Field(a, "btnSaveAs", this);
  menusBar_.Field(a, "menusBar", this);
  infoBar_.Field(a, "infoBar", this);
  itemsBar_.Field(a, "itemsBar", this);
  walkableToolBar_.Field(a, "walkableToolBar", this);
  walkableTool_.Field(a, "walkableTool", this);
  radiusSlider_.Field(a, "radiusSlider", this);
  radiusField_.Field(a, "radiusField", this);
  sceneName_.Field(a, "sceneName", this);
  meshFileID_.Field(a, "meshFileID", this);
  pMapNodeEditor_.Field(a, "pMapNodeEditor", this);
  pMapAreaEditor_.Field(a, "pMapAreaEditor", this);
  mMapNodeList_.Field(a, "mMapNodeList", this);
  mMapAreaList_.Field(a, "mMapAreaList", this);
  togPaths_.Field(a, "togPaths", this);
  togNodes_.Field(a, "togNodes", this);
  togTrigger_.Field(a, "togTrigger", this);
  togModel_.Field(a, "togModel", this);
  view_.Field(a, "view", this);
  mode_.Field(a, "mode", this);
  a("min", min);
  a("max", max);
}

void AdventureMapEditorPanel::Awake() {
  // 1. The six listeners.
  engine::Ref<AdventureMapEditorPanel> self(this);
  EventManager& bus = EventManager::I();
  // The slot number ties a listener to its event: OnDestroy pairs slot i with entry i of its own
  // event array, so both lists must keep the same order. The lambda holds a Ref and tests it on
  // each call instead of capturing a raw this pointer.
  auto hook = [&](int slot, Events e, void (AdventureMapEditorPanel::*fn)(IEvent*)) {
    listeners_[static_cast<size_t>(slot)] = bus.AddListener(e, [self, fn](IEvent* ievt) {
      if (AdventureMapEditorPanel* p = self.get()) (p->*fn)(ievt);
    });
  };
  hook(0, Events::Editor_LoadScene, &AdventureMapEditorPanel::OnLoadScene);
  hook(1, Events::EDITOR_SCENE_LOADED, &AdventureMapEditorPanel::OnSceneLoaded);
  hook(2, Events::CREATE_MAP_NODE, &AdventureMapEditorPanel::OnNewMapNode);
  hook(3, Events::ALTER_MAP_NODE, &AdventureMapEditorPanel::OnAlterMapNode);
  hook(4, Events::SELECT_MAP_AREA, &AdventureMapEditorPanel::OnSelectedArea);
  hook(5, Events::REMOVE_MAP_AREA, &AdventureMapEditorPanel::OnRemoveArea);

  // 2. File buttons.
  auto open = [](const char* name) {
    // The lambda keeps the bare pointer until the click, so `name` must outlive the button; the
    // string literals passed below do.
    return [name] {
      UIEvent e(name);
      EventManager::I().Dispatch(Events::UI_OPEN, &e);
    };
  };
  if (auto* b = btnNew()) b->onClick().AddListener(open("NewMapDatawindow"));
  if (auto* b = btnImport()) b->onClick().AddListener(open("LoadMapDataWindow"));
  if (auto* b = btnExport()) b->onClick().AddListener([] { EventManager::I().Dispatch(Events::Editor_Export_Data); });
  if (auto* b = btnSaveAs()) b->onClick().AddListener(open("SaveMapDataWindow"));

  // 3. Views.
  if (auto* d = view()) {
    d->ClearOptions();
    d->AddOptions({kViewOptions.begin(), kViewOptions.end()});
    d->onValueChanged().AddListener([self](int i) {
      if (auto* p = self.get()) p->OnChangViewState(i);
    });
  }
  // 4. Modes, without the trigger mode (entered from the node panel).
  if (auto* d = mode()) {
    d->ClearOptions();
    std::vector<std::string> modes;
    // Options are added in enum order and stop before eTrigger, so a dropdown index can be cast
    // straight to ModeState in OnChangModeState.
    for (int i = 0; i < static_cast<int>(ModeState::eTrigger); ++i) modes.emplace_back(kModeOptions[static_cast<size_t>(i)]);
    d->AddOptions(modes);
    // Selects the first mode before the listener exists and without notifying, so waking sends no
    // Editor_Mode_Change and leaves the panels as the scene set them.
    d->SetValueWithoutNotify(0);
    d->onValueChanged().AddListener([self](int i) {
      if (auto* p = self.get()) p->OnChangModeState(i);
    });
  }
  // 5. Toggles: set first, hooked after (no visibility call at wake).
  auto toggle = [&](engine::ui::Toggle* t, bool on, void (AdventureMapEditorPanel::*fn)(bool)) {
    if (!t) return;
    t->SetIsOnWithoutNotify(on);
    t->onValueChanged().AddListener([self, fn](bool v) {
      if (auto* p = self.get()) (p->*fn)(v);
    });
  };
  toggle(togPaths(), showPaths, &AdventureMapEditorPanel::SetPathsVisible);
  toggle(togNodes(), showNodes, &AdventureMapEditorPanel::SetNodesVisible);
  toggle(togTrigger(), showTrigger, &AdventureMapEditorPanel::SetTriggerVisible);
  toggle(togModel(), showModel, &AdventureMapEditorPanel::SetModelVisible);
  // 6. Brush tools.
  if (auto* d = walkableTool()) {
    d->ClearOptions();
    d->AddOptions({kWalkableToolOptions.begin(), kWalkableToolOptions.end()});
    d->onValueChanged().AddListener([self](int i) {
      if (auto* p = self.get()) p->OnChangWalkableToolState(i);
    });
  }
  // 7. Radius range and controls.
  if (auto* s = radiusSlider()) {
    // The range is set before the listener is added, so a value change caused by the new limits
    // cannot reach OnChangRadius.
    s->set_minValue(static_cast<float>(min));
    s->set_maxValue(static_cast<float>(max));
    s->onValueChanged().AddListener([self](float v) {
      if (auto* p = self.get()) p->OnChangRadius(v);
    });
  }
  if (auto* f = radiusField())
    f->onEndEdit().AddListener([self](std::string text) {
      if (auto* p = self.get()) p->OnInputRadius(text);
    });
  // Brings slider, field and camera to one starting value; with the default range of 0 to 1 the
  // radius starts at 0.
  set_radius(static_cast<float>(min));
}

void AdventureMapEditorPanel::OnDestroy() {
  const Events events[] = {Events::Editor_LoadScene, Events::EDITOR_SCENE_LOADED, Events::CREATE_MAP_NODE,
                           Events::ALTER_MAP_NODE,   Events::SELECT_MAP_AREA,     Events::REMOVE_MAP_AREA};
  // A slot still at -1 was never registered, which is the case when the panel is destroyed without
  // having woken.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i] >= 0) EventManager::I().DelListener(events[i], listeners_[i]);
}

// Both controls are updated without notifying; a notifying slider would call OnChangRadius and
// come back here. The value is not clamped at this point: OnInputRadius does that before calling.
void AdventureMapEditorPanel::set_radius(float value) {
  _radius = value;
  if (auto* s = radiusSlider()) s->SetValueWithoutNotify(value);
  if (auto* f = radiusField()) f->SetTextWithoutNotify(engine::ui::Utf8ToUtf16(engine::FormatFloat(value)));
  CameraManager::I().SetWalkableToolRadius(value);
}

void AdventureMapEditorPanel::OnChangViewState(int index) { CameraManager::I().SetViewState(static_cast<ViewState>(index)); }

void AdventureMapEditorPanel::OnChangWalkableToolState(int index) {
  CameraManager::I().SetWalkableToolState(static_cast<WalkableToolState>(index));
}

void AdventureMapEditorPanel::OnChangRadius(float value) { set_radius(value); }

void AdventureMapEditorPanel::OnInputRadius(const std::string& text) {
  float v = 0;
  // NaN has to be refused before the clamp: its comparisons are all false, so std::clamp would
  // return NaN unchanged. On refusal the radius keeps its old value and the typed text stays in
  // the field.
  if (!engine::ParseFloat(text, v) || !std::isfinite(v)) {
    EditorLog::Error("请输入数字");
    return;
  }
  // With the default range, typing 3 gives 1 and typing -2 gives 0. std::clamp requires min <=
  // max, so archived limits must respect that.
  set_radius(std::clamp(v, static_cast<float>(min), static_cast<float>(max)));
}

// Runs on each pick in the mode dropdown. The mode event goes out first, then the panels and
// overlays are switched, and the camera manager gets the new mode last. The two if/else pairs are
// independent: eArea also passes through the first else, which clears away the node editing
// controls.
void AdventureMapEditorPanel::OnChangModeState(int state) {
  ObjEvent change(state);
  EventManager::I().Dispatch(Events::Editor_Mode_Change, &change);
  const auto s = static_cast<ModeState>(state);
  if (s == ModeState::eInteractive) {
    if (auto* p = pMapNodeEditor()) p->Show();
    if (auto* l = mMapNodeList()) l->Show();
  } else {
    // In area mode the bar is hidden here too and returns when OnSelectedArea handles a pick,
    // because the area panel sits inside it.
    if (auto* bar = itemsBar()) bar->Hide();
    UIEvent close("DragWindow");
    EventManager::I().Dispatch(Events::UI_CLOSE, &close);
    if (auto* p = pMapNodeEditor()) p->Hide();
    if (auto* l = mMapNodeList()) l->Hide();
  }
  if (s == ModeState::eArea) {
    if (auto* p = pMapAreaEditor()) p->Show();
    if (auto* l = mMapAreaList()) l->Show();
    // Grid and area displays exclude each other: area mode shows the areas, and the other modes
    // bring the grid back.
    MapGridManager::I().Hide();
    MapAreaManager::I().Show();
  } else {
    if (auto* p = pMapAreaEditor()) p->Hide();
    if (auto* l = mMapAreaList()) l->Hide();
    MapAreaManager::I().Hide();
    MapGridManager::I().Show();
  }
  // The brush serves two modes, painting walkable cells and painting areas, so its bar follows
  // both.
  SetActive(walkableToolBar(), s == ModeState::eWalkable || s == ModeState::eArea);
  CameraManager::I().SetModeState(s);
}

void AdventureMapEditorPanel::OnLoadScene(IEvent*) {
  // The menu bar is built inactive and appears with the first scene load; nothing in this class
  // hides it again.
  SetActive(menusBar(), true);
  SetInfoBar();
}

void AdventureMapEditorPanel::OnSceneLoaded(IEvent*) { SetInfoBar(); }

void AdventureMapEditorPanel::OnNewMapNode(IEvent* ievt) {
  // The bar is the parent of both editor panels, so it must be showing for either to be seen. Init
  // is overloaded on the payload type: a MapGrid here for a new node, a MapNode in OnAlterMapNode
  // for an existing one.
  if (auto* bar = itemsBar()) bar->Show();
  if (auto* a = pMapAreaEditor()) a->gameObject()->SetActive(false);
  if (auto* p = pMapNodeEditor()) {
    p->gameObject()->SetActive(true);
    p->Init(ObjOf<MapGrid>(ievt));
  }
}

void AdventureMapEditorPanel::OnAlterMapNode(IEvent* ievt) {
  if (auto* bar = itemsBar()) bar->Show();
  if (auto* a = pMapAreaEditor()) a->gameObject()->SetActive(false);
  if (auto* p = pMapNodeEditor()) {
    p->gameObject()->SetActive(true);
    p->Init(ObjOf<MapNode>(ievt));
  }
}

void AdventureMapEditorPanel::OnSelectedArea(IEvent* ievt) {
  if (auto* bar = itemsBar()) bar->Show();
  if (auto* p = pMapNodeEditor()) p->Hide();
  if (auto* a = pMapAreaEditor()) {
    a->Show();
    // Init receives a null pointer when the event carries no area.
    a->Init(AreaOf(ievt));
  }
}

void AdventureMapEditorPanel::OnRemoveArea(IEvent*) {
  if (auto* bar = itemsBar()) bar->Hide();
}

void AdventureMapEditorPanel::SetInfoBar() {
  SetActive(infoBar(), true);
  const auto& file = DataManager::I().curSceneNodeFile();
  // The copies record what the labels show and are what Update compares against; with no file open
  // both labels become empty.
  shownScene_ = file ? file->sceneName : std::string();
  shownFile_ = file ? file->fileName : std::string();
  if (auto* t = sceneName()) t->set_text(shownScene_);
  if (auto* t = meshFileID()) t->set_text(shownFile_);
}

void AdventureMapEditorPanel::Update() {
  engine::Transform* bar = infoBar();
  // Runs every frame, so it compares names first and rewrites the labels only on a difference.
  // With no file open the labels keep their last text.
  if (!bar || !bar->gameObject()->activeSelf()) return;
  const auto& file = DataManager::I().curSceneNodeFile();
  if (file && (file->fileName != shownFile_ || file->sceneName != shownScene_)) SetInfoBar();
}

void AdventureMapEditorPanel::SetPathsVisible(bool isOn) {
  showPaths = isOn;
  MapGridManager::I().SetPathsVisible(isOn);
}

void AdventureMapEditorPanel::SetNodesVisible(bool isOn) {
  if (isOn) {
    // showNodes is still false when the nodes come back on, so the callbacks fired by set_isOn
    // return early and merely the check marks are restored from the remembered flags.
    if (auto* t = togModel()) t->set_isOn(showModel);
    if (auto* t = togTrigger()) t->set_isOn(showTrigger);
    showNodes = true;
  } else {
    // Must be cleared before the two toggles are switched off. Their callbacks then return early
    // and showModel and showTrigger keep the user's choice: with model on and trigger off, hiding
    // and showing the nodes restores exactly that. In the reverse order both flags would be
    // overwritten with false.
    showNodes = false;
    if (auto* t = togModel()) t->set_isOn(false);
    if (auto* t = togTrigger()) t->set_isOn(false);
  }
  MapNodeManager::I().SetNodesVisible(isOn);
}

void AdventureMapEditorPanel::SetTriggerVisible(bool isOn) {
  // While the nodes are hidden a click changes the check mark alone; the flag stays, and
  // SetNodesVisible(true) puts the mark back to it.
  if (!showNodes) return;
  showTrigger = isOn;
  MapNodeManager::I().SetTriggerVisible(isOn);
}

void AdventureMapEditorPanel::SetModelVisible(bool isOn) {
  if (!showNodes) return;
  showModel = isOn;
  MapNodeManager::I().SetModelVisible(isOn);
}

}  // namespace com::vorkelgame::tools
