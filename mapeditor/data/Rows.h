/*
 * Turns cells of loaded Lua tables into plain typed objects for the map editor. A row type is
 * built from a row index and a Table: ReadColumns fills simple members through pointers to
 * members, while ReadRecords builds one struct per record of a sub-list, handing it a short-lived
 * RecordReader. What the rows have in common sits in BTable, including slots for creature art.
 * Those slots are shared pointers that start out null, so code using a row has to allow for one
 * without art. Member types matter here, because they decide how a cell is read.
 */
#pragma once
// Typed rows of the configuration tables and the records of their sub-lists. Each row type lists
// its columns once (name and member); the shared reader fills them, localises the name, forms the
// display id, and a few hooks resolve the appearance through the tables loaded before.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "mapeditor/data/Table.h"

// Declared ahead because records and BTable hold shared pointers to it before its definition,
// which shared_ptr permits for an incomplete type. The definition must stay in the global
// namespace too, or those pointers would name a different class that is never completed.
class tpl_creatures_art;

namespace com::vorkelgame::tools {

// One column: its name in `__title` and the member it fills (read with the member's type).
template <class R>
struct Col {
  // Not owned, and turned into a string_view by ReadColumns, so it must be non-null and live as
  // long as the list; a string literal does.
  const char* name;
  // Only these four member types can be columns; a vector or a shared pointer has to be filled
  // some other way. A pointer to a BTable member converts to the derived row's type, so inherited
  // fields can be listed as well.
  std::variant<int R::*, float R::*, bool R::*, std::string R::*> member;
};

// Fills the row's columns; `cols` must outlive the table (a static list), since the table keeps
// the list's column numbers by its address.
template <class R>
void ReadColumns(R& row, const Table& t, int index, const std::vector<Col<R>>& cols) {
  // numbers runs parallel to cols: numbers[i] belongs to cols[i]. As the numbers are kept under
  // the list's address, reordering or editing a list after its first use would pair members with
  // the wrong columns.
  const std::vector<int>& numbers = t.ColumnsOf(&cols, cols.size(), [&](size_t i) { return std::string_view(cols[i].name); });
  for (size_t i = 0; i < cols.size(); ++i)
    std::visit(
        [&](auto m) {
          using V = std::remove_reference_t<decltype(row.*m)>;
          // V is the member's own type, so changing a member from int to bool or float also
          // changes how its cell is read, with no edit to the column list.
          row.*m = t.GetAt<V>(index, numbers[i], cols[i].name);
        },
        cols[i].member);
}

// How a row forms its display id from its template id and a text column.
enum class IdRule { DashName, Concat, DashResourceId, TmplIdOnly };
std::string MakeDisplayId(int tmplId, IdRule rule, const std::string& text);

// Reads the named fields of one sub-list record; a missing field is reported (table, row key,
// column, element, field) and gives the default.
class RecordReader {
 public:
  // Keeps references to the table and the record but its own copy of the column name. A reader
  // must therefore not outlive either of the first two; record constructors should take their
  // values out and not store the reader.
  RecordReader(const Table& t, int index, std::string column, int element, const LuaCellTable& rec)
      : t_(t), index_(index), column_(std::move(column)), element_(element), rec_(rec) {}
  int Int(const char* field) const;
  float Float(const char* field) const;
  std::string Text(const char* field) const;
  // A record's constructor receives nothing but the reader, so this and index() are its way back
  // to the table and the row it belongs to.
  const Table& table() const { return t_; }
  int index() const { return index_; }

 private:
  const LuaCell* Field(const char* field, const char* kind) const;
  void Report(const char* field, const std::string& problem) const;
  const Table& t_;
  int index_;
  std::string column_;
  // Position in the list counted from 1, as ReadRecords passes it.
  int element_;
  const LuaCellTable& rec_;
};

// The records of a sub-list column, in list order; elements that are not records are reported
// and left out.
template <class Rec>
std::vector<Rec> ReadRecords(const Table& t, int index, const std::string& column) {
  std::vector<Rec> out;
  // A null list gives an empty vector, so callers cannot tell it from a list that is present but
  // has no elements.
  const LuaCellTable* list = t.Get<const LuaCellTable*>(index, column);
  if (!list) return out;
  int element = 0;
  for (const LuaCell* e : list->ArrayPart()) {
    // Counted before the kind check, so skipped elements use up a number too. For a list of
    // record, number, record, the report names column[2], the last record is read as element 3,
    // and it lands in out[1]. Positions in the result are thus not list positions.
    ++element;
    if (e->kind != LuaCell::Kind::Table) {
      t.ReportCell(index, column + "[" + std::to_string(element) + "]", "the element is not a record, it is left out");
      continue;
    }
    // Rec needs a constructor taking a const RecordReader&; emplace_back can call it even though
    // it is explicit. The reader is a temporary that is gone once this statement ends.
    out.emplace_back(RecordReader(t, index, column, element, *e->table));
  }
  return out;
}

// ---- records ----

struct TblAdventureCellPart {
  int index = 0, offsetX = 0, offsetZ = 0;
  std::string name;  // "{0}-{1}:{2}" of index, offsetX, offsetZ
  // Has to be spelled out, since declaring the reader constructor removes the implicit default
  // one. The same holds for the other records below.
  TblAdventureCellPart() = default;
  explicit TblAdventureCellPart(const RecordReader& r);
};

struct tpl_adv_colliction_feature {
  int race = 0, appearance = 0, environmentSoudId = 0, pickupEffect = 0, quality = 0, radius = 0, rewardId = 0,
      subType = 0, visitSoudId = 0;
  tpl_adv_colliction_feature() = default;
  explicit tpl_adv_colliction_feature(const RecordReader& r);
};

// Unlike the collection feature, this record has no pickupEffect, quality or subType. The two are
// unrelated types, so code handling one does not accept the other.
struct tpl_adv_npc_feature {
  int race = 0, appearance = 0, environmentSoudId = 0, radius = 0, rewardId = 0, visitSoudId = 0;
  tpl_adv_npc_feature() = default;
  explicit tpl_adv_npc_feature(const RecordReader& r);
};

struct tpl_adventure_motion_object_params {
  // All three are text, whatever dataType says; code that needs a number has to convert value
  // itself.
  std::string dataType, key, value;
  tpl_adventure_motion_object_params() = default;
  explicit tpl_adventure_motion_object_params(const RecordReader& r);
};

struct tpl_adventure_unlock_condition {
  std::string name, type, value;
  tpl_adventure_unlock_condition() = default;
  explicit tpl_adventure_unlock_condition(const RecordReader& r);
};

struct tpl_rud_appearanc_action {
  int actionId = 0, actionType = 0;
  tpl_rud_appearanc_action() = default;
  explicit tpl_rud_appearanc_action(const RecordReader& r);
};

struct tpl_rud_appearance_bone {
  std::string desc, english;
  int id = 0;
  tpl_rud_appearance_bone() = default;
  explicit tpl_rud_appearance_bone(const RecordReader& r);
};

// One unit of a world-map view; `art` is the creature art row of `unitAppearanceId` (or none).
struct tpl_wm_creature_struce {
  float high = 0, offsetX = 0, offsetY = 0, scale = 0, shadeScale = 0;
  int unitAppearanceId = 0;
  // Copying the struct copies the pointer, not the art row, so copies share one art object and a
  // change made through one shows in the others.
  std::shared_ptr<::tpl_creatures_art> art;
  tpl_wm_creature_struce() = default;
  explicit tpl_wm_creature_struce(const RecordReader& r);
};

// ---- row base ----

class BTable {
 public:
  BTable() = default;
  // Ignores both arguments. Passing them up from a derived constructor fills nothing, and the
  // fields below keep their defaults until other code sets them.
  BTable(int, const Table&) {}
  // Lets a row be deleted through a BTable pointer. Declaring it also suppresses the implicit move
  // operations, so moving a derived row still copies the fields of this base, including the
  // appearances vector.
  virtual ~BTable() = default;

  std::string xId;
  int xIndex = 0;
  int tmplId = 0;
  bool isMulti = false;
  // A single id, held apart from appearances, whose entries each carry their own unitAppearanceId
  // and art. Setting one does not update the other.
  int appearance = 0;
  std::vector<tpl_wm_creature_struce> appearances;
  // Null until resolved. Art rows inherit this slot too; one that held itself here would never be
  // freed.
  std::shared_ptr<::tpl_creatures_art> art;
};

}  // namespace com::vorkelgame::tools

// ---- rows of the support tables ----

class ModelResource : public com::vorkelgame::tools::BTable {
 public:
  ModelResource() = default;
  ModelResource(int index, const com::vorkelgame::tools::Table& t);
  int type = 0;
  std::string path, name;
};

// Completes the class declared at the top. It derives from BTable, so BTable can only refer to it
// by pointer.
class tpl_creatures_art : public com::vorkelgame::tools::BTable {
 public:
  tpl_creatures_art() = default;
  tpl_creatures_art(int index, const com::vorkelgame::tools::Table& t);
  std::string name;
  int model3did = 0;
};

namespace com::vorkelgame::tools {

class tpl_wroldMapView : public BTable {
 public:
  tpl_wroldMapView() = default;
  tpl_wroldMapView(int index, const Table& t);
  std::string name, showType;
  float moveSpeed = 0;
  // Each entry has its own art pointer, separate from the art this row inherits, and each has to
  // be checked for null.
  std::vector<tpl_wm_creature_struce> creatureList;
  bool isLineUp = false;
};

class tpl_rud_appearance : public BTable {
 public:
  tpl_rud_appearance() = default;
  tpl_rud_appearance(int index, const Table& t);
  std::vector<tpl_rud_appearanc_action> actionList;
  std::vector<tpl_rud_appearance_bone> bingdingInfo;
  // scale is an int here but a float in tpl_wm_creature_struce, so a fraction cannot be carried
  // over from there unchanged.
  int castTrigger = 0, corpseId = 0, damageTrigger = 0, fxDamage = 0, hitPoint = 0, modelId = 0, rangeTrigger = 0,
      scale = 0, seCast = 0, seMeleeAttack = 0, seMove = 0, seRangeAttack = 0, seVictory = 0, speed = 0;
  std::string name;
};

class tpl_scene_config : public BTable {
 public:
  tpl_scene_config() = default;
  tpl_scene_config(int index, const Table& t);
  int height = 0, width = 0;
  float edgeMaxX = 0, edgeMaxZ = 0, edgeMinX = 0, edgeMinZ = 0, high = 0, low = 0;
  std::string name, path, resourceId;
};

// Repeats the size, edge, high and low members of tpl_scene_config without a shared base for them,
// so code for one does not take the other. It adds born and roadmap and has no path.
class tpl_adventure_scene : public BTable {
 public:
  tpl_adventure_scene() = default;
  tpl_adventure_scene(int index, const Table& t);
  int born = 0, height = 0, width = 0, roadmap = 0;
  float edgeMaxX = 0, edgeMaxZ = 0, edgeMinX = 0, edgeMinZ = 0, high = 0, low = 0;
  std::string name, resourceId;
};

class tpl_adventure_cell : public BTable {
 public:
  tpl_adventure_cell() = default;
  tpl_adventure_cell(int index, const Table& t);
  std::string name;
  int centerX = 0, centerZ = 0;
  std::vector<TblAdventureCellPart> offsetList;
};

class tpl_adventure_trigger : public BTable {
 public:
  tpl_adventure_trigger() = default;
  tpl_adventure_trigger(int index, const Table& t);
  std::string description, name;
  int limit = 0;
  bool onlyClient = false;
};

class tpl_adventure_object_type : public BTable {
 public:
  tpl_adventure_object_type() = default;
  tpl_adventure_object_type(int index, const Table& t);
  std::string name, resourceId;
};

class tpl_adventure_unlock : public BTable {
 public:
  tpl_adventure_unlock() = default;
  tpl_adventure_unlock(int index, const Table& t);
  std::string description, name;
  int logicType = 0;
  std::vector<tpl_adventure_unlock_condition> paramsList;
};

// ---- rows of the object tables ----

class tpl_adventure_creature : public BTable {
 public:
  tpl_adventure_creature() = default;
  tpl_adventure_creature(int index, const Table& t);
  // name is declared by the row types, not by BTable, so code that holds just a BTable cannot
  // reach it.
  std::string attackText, bubble, conversation, name;
  bool attacked = false, block = false, letThemGo = false, showIcon = false;
  // difficulty is a number here, but text in the barracks and training hall rows.
  int conversationId = 0, difficulty = 0, rewardId = 0, ringZoom = 0, score = 0, type = 0, unlockId = 0, wildTroop = 0,
      wroldmapviewId = 0;
};

class tpl_adventure_collection : public BTable {
 public:
  tpl_adventure_collection() = default;
  tpl_adventure_collection(int index, const Table& t);
  std::string name;
  int score = 0, type = 0, unlockId = 0;
  bool showIcon = false;
  std::vector<tpl_adv_colliction_feature> featureList;
  std::shared_ptr<tpl_adv_colliction_feature> feature;  // main feature: the last race-1 record
  // These accessors hide the null check on feature: a quality of 4 comes back as 4, and a row
  // without a feature gives 0. A 0 therefore does not tell a missing feature from a stored zero;
  // test feature for that. The feature's appearance has no accessor, and the inherited appearance
  // is a separate field.
  int race() const { return feature ? feature->race : 0; }
  int radius() const { return feature ? feature->radius : 0; }
  int rewardId() const { return feature ? feature->rewardId : 0; }
  int subType() const { return feature ? feature->subType : 0; }
  int pickupEffect() const { return feature ? feature->pickupEffect : 0; }
  int quality() const { return feature ? feature->quality : 0; }
  int environmentSoudId() const { return feature ? feature->environmentSoudId : 0; }
  int visitSoudId() const { return feature ? feature->visitSoudId : 0; }
};

class tpl_adventure_barracks : public BTable {
 public:
  tpl_adventure_barracks() = default;
  tpl_adventure_barracks(int index, const Table& t);
  std::string attackText, bubble, conversation, difficulty, emptyTips, name, recruitTips;
  int conversationId = 0, defender = 0, rewardId = 0, ringZoom = 0, score = 0, type = 0, unlockId = 0;
  bool showIcon = false;
};

class tpl_adventure_big_box : public BTable {
 public:
  tpl_adventure_big_box() = default;
  tpl_adventure_big_box(int index, const Table& t);
  std::string bubble, conversation, name;
  int conversationId = 0, rewardCount = 0, ringZoom = 0, score = 0, type = 0, unlockId = 0;
  bool showIcon = false;
};

// Has the same fields as tpl_adventure_barracks except trainingTips in place of recruitTips, with
// no common base for them, so a field meant for both must be added twice.
class tpl_adventure_training_hall : public BTable {
 public:
  tpl_adventure_training_hall() = default;
  tpl_adventure_training_hall(int index, const Table& t);
  std::string attackText, bubble, conversation, difficulty, emptyTips, name, trainingTips;
  int conversationId = 0, defender = 0, rewardId = 0, ringZoom = 0, score = 0, type = 0, unlockId = 0;
  bool showIcon = false;
};

class tpl_adventure_npc : public BTable {
 public:
  tpl_adventure_npc() = default;
  tpl_adventure_npc(int index, const Table& t);
  std::vector<tpl_adv_npc_feature> featureList;
  std::string name;
  bool showIcon = false;
  int type = 0, modelId = 0, wroldmapviewId = 0;
  // May be null and, unlike in tpl_adventure_collection, has no accessors that guard it, so check
  // it before use.
  std::shared_ptr<tpl_adv_npc_feature> feature;
};

class tpl_adventure_tower : public BTable {
 public:
  tpl_adventure_tower() = default;
  tpl_adventure_tower(int index, const Table& t);
  std::string bubble, conversation, name;
  int conversationId = 0, ringZoom = 0, score = 0, type = 0;
  bool showIcon = false;
};

class tpl_adventure_obstruction : public BTable {
 public:
  tpl_adventure_obstruction() = default;
  tpl_adventure_obstruction(int index, const Table& t);
  std::string bubble, conversation, name;
  int conversationId = 0, ringZoom = 0, score = 0, type = 0, unlockId = 0;
  bool open = false, showIcon = false;
};

class tpl_adventure_portal : public BTable {
 public:
  tpl_adventure_portal() = default;
  tpl_adventure_portal(int index, const Table& t);
  std::string bubble, conversation, name;
  // showIcon is an int in this row, in the relic and in the motion object, while other rows have
  // it as a bool; the cell is read accordingly. This row also has no unlockId.
  int conversationId = 0, ringZoom = 0, score = 0, showIcon = 0, targetPortal = 0, type = 0;
};

class tpl_adventure_relic : public BTable {
 public:
  tpl_adventure_relic() = default;
  tpl_adventure_relic(int index, const Table& t);
  std::string bubble, conversation, icon, name;
  int conversationId = 0, cost = 0, defender = 0, environmentSoudId = 0, interval = 0, radius = 0, rewardId = 0,
      showIcon = 0, type = 0, unlockId = 0, visitSoudId = 0;
};

class tpl_adventure_sound3d : public BTable {
 public:
  tpl_adventure_sound3d() = default;
  tpl_adventure_sound3d(int index, const Table& t);
  std::string name;
  int soundId = 0;
};

class tpl_adventure_obelisk : public BTable {
 public:
  tpl_adventure_obelisk() = default;
  tpl_adventure_obelisk(int index, const Table& t);
  std::string conversation, name;
  int effectId = 0, mapId = 0, puzzleId = 0, ringZoom = 0, type = 0, unlockId = 0;
  bool showIcon = false;
};

class tpl_adventure_buff : public BTable {
 public:
  tpl_adventure_buff() = default;
  tpl_adventure_buff(int index, const Table& t);
  std::string conversation, memo, name;
  int effectDictId = 0, environmentSoudId = 0, radius = 0, rewardId = 0, ringZoom = 0, type = 0, unlockId = 0,
      visitSoudId = 0;
  bool showIcon = false;
};

}  // namespace com::vorkelgame::tools

// Sits in the global namespace, unlike the other object rows, so code outside
// com::vorkelgame::tools names it without that prefix.
class tpl_adventure_treasure : public com::vorkelgame::tools::BTable {
 public:
  tpl_adventure_treasure() = default;
  tpl_adventure_treasure(int index, const com::vorkelgame::tools::Table& t);
  int effect = 0, environmentSoudId = 0, mapId = 0, radius = 0, ringZoom = 0, type = 0, unlockId = 0, visitSoudId = 0;
  bool isHidden = false, showIcon = false;
  std::string name;
};

namespace com::vorkelgame::tools {

class tpl_adventure_state_object : public BTable {
 public:
  tpl_adventure_state_object() = default;
  tpl_adventure_state_object(int index, const Table& t);
  // The bubble fields are ints here, whereas bubble is text in rows such as the creature and the
  // portal.
  int action = 0, bubble = 0, bubbleRadius = 0, environmentSoudId = 0, radius = 0, rewardId = 0, switchAction = 0,
      switchBubble = 0, type = 0, unlockId = 0, visitSoudId = 0, visitedAction = 0, visitedBubble = 0,
      rudAppearanceId = 0;
  // zoom is a float here but an int in the portal home and motion object rows.
  float bubbleDelay = 0, zoom = 0;
  std::string description, name;
  bool hidden = false;
  // The member has the same name as its type and hides it inside this class. The qualified type
  // name is what keeps the declaration valid, and members of this class must also write it
  // qualified when they mean the type.
  std::shared_ptr<com::vorkelgame::tools::tpl_rud_appearance> tpl_rud_appearance;
};

class tpl_adventure_portal_home : public BTable {
 public:
  tpl_adventure_portal_home() = default;
  tpl_adventure_portal_home(int index, const Table& t);
  std::string description, name;
  int environmentSoudId = 0, radius = 0, type = 0, unlockId = 0, visitSoudId = 0, zoom = 0;
};

class tpl_adventure_motion_object : public BTable {
 public:
  tpl_adventure_motion_object() = default;
  tpl_adventure_motion_object(int index, const Table& t);
  // Shows that a column's name and its member may differ. Reading that column into the inherited
  // appearance instead would mix this id with the ones other rows keep there.
  int rudAppearanceId = 0;  // the `appearance` column: a battle appearance id
  std::string description, name;
  int environmentSoudId = 0, logicType = 0, radius = 0, rewardId = 0, showIcon = 0, type = 0, unlockId = 0,
      visitSoudId = 0, zoom = 0;
  std::vector<tpl_adventure_motion_object_params> m_params;
};

}  // namespace com::vorkelgame::tools
