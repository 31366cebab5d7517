#pragma once
// The map editor's integer-keyed event bus, its event numbers and payloads.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "foundation/EditorSingleton.h"

namespace com::vorkelgame::tools {

class MapNodeData;

// Marker base of every payload; a payload may be absent (null).
class IEvent {
 public:
  virtual ~IEvent() = default;
};

using EventDelegate = std::function<void(IEvent*)>;

enum class Events : int {
  UI_OPEN = 0,
  UI_CLOSE = 1,
  UI_CLOSE_ALL = 2,
  Editor_Export_Data = 3,
  Editor_Import_Data = 4,
  Editor_LoadScene = 5,
  Editor_Mode_Change = 6,
  EDITOR_SCENE_LOADED = 7,
  Map_Grid_Click = 8,
  Map_New_Node = 9,
  Map_New_Object = 10,
  MAP_NODE_CLICK = 11,
  Camera_Move_To = 12,
  MENU_NEW_MAP_NODE = 13,
  MENU_ALTER_MAP_NODE = 14,
  MENU_NEW_MAP_OBJECT = 15,
  MENU_DEL_MAP_OBJECT = 16,
  MENU_ALTER_MAP_OBJECT = 17,
  UI_NODE_LIST_UPDATE = 18,
  MAPTRIGGER_EDITOR_AREA = 19,
  Map_Trigger_Update = 20,
  CREATE_MAP_NODE = 21,
  ALTER_MAP_NODE = 22,
  EDITOR_MAP_TRIGGER = 23,
  SELECT_MAP_AREA = 24,
  REMOVE_MAP_AREA = 25,
  UPDATE_MAP_AREA_LIST = 26,
  ADD_MAP_AREA_SCOPE = 27,
  DEL_MAP_AREA_SCOPE = 28,
};

class LoadEvent : public IEvent {
 public:
  explicit LoadEvent(std::string resName_) : resName(std::move(resName_)) {}
  std::string resName;
};

class ObjEvent : public IEvent {
 public:
  explicit ObjEvent(std::any obj_) : obj(std::move(obj_)) {}
  explicit ObjEvent(std::string type_) : type(std::move(type_)) {}
  explicit ObjEvent(const char* type_) : type(type_) {}
  explicit ObjEvent(int state_) : state(state_) {}
  std::any obj;
  std::string type;
  int state = 0;
};

class MapGridEvent : public IEvent {
 public:
  MapGridEvent(int row_, int col_) : row(row_), col(col_) {}
  int row, col;
};

class MapNodeEvent : public IEvent {
 public:
  MapNodeEvent(int id_, std::string name_, int nodeType_, int triggerType_)
      : id(id_), name(std::move(name_)), nodeType(nodeType_), triggerType(triggerType_) {}
  int id;
  std::string name;
  int nodeType, triggerType;
};

class MapNodeEvent2 : public IEvent {
 public:
  explicit MapNodeEvent2(int id_) : id(id_) {}
  int id;
};

class UINodeListEvent : public IEvent {
 public:
  explicit UINodeListEvent(std::shared_ptr<MapNodeData> data_) : data(std::move(data_)) {}
  std::shared_ptr<MapNodeData> data;
};

// Listener lists per event number. A slot, once handed out, keeps its index for the life of the
// bus; deleting empties it. Dispatch walks the slots in order and re-reads the length before each
// step (a listener added meanwhile runs in the same dispatch, one emptied before its turn does
// not). A listener that throws is logged and the later ones still run. Main thread only.
class EventManager : public Singleton<EventManager> {
 public:
  void Init() override;
  void Dispose() override {}

  int AddListener(Events evtId, EventDelegate listener);
  void DelListener(Events evtId, int listenerId);
  void Dispatch(Events evtId, IEvent* ievt = nullptr);
  // Whether a list exists for the event (lists are made only by AddListener).
  bool HasList(Events evtId) const { return listeners.count(static_cast<int>(evtId)) != 0; }

  std::map<int, std::vector<EventDelegate>> listeners;
};

}  // namespace com::vorkelgame::tools

namespace Tools {
class CameraEvent : public com::vorkelgame::tools::IEvent {
 public:
  explicit CameraEvent(engine::Vector3 targetPos_) : targetPos(targetPos_) {}
  engine::Vector3 targetPos;
};
}  // namespace Tools
