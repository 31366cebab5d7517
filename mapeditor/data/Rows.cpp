/*
 * Builds typed rows from the editor's configuration tables. A typical constructor reads nested
 * record lists, fills its members from named columns, may replace the name key by display text,
 * and then composes xId from the final values. Object rows also settle which appearance they show,
 * either straight from a column or by following ids through other tables in DataManager. Those
 * lookups run during construction, so the referenced tables must be able to answer by then. Bad or
 * missing data is reported and replaced by a default, and construction goes on.
 */
#include "mapeditor/data/Rows.h"

#include "engine/core/FloatText.h"
#include "mapeditor/data/DataManager.h"

namespace com::vorkelgame::tools {

// With id 12 and the text Gate, the two dash rules give "12-Gate", Concat gives "12Gate" and
// TmplIdOnly gives "12", ignoring the text.
std::string MakeDisplayId(int tmplId, IdRule rule, const std::string& text) {
  switch (rule) {
    case IdRule::DashName:
    case IdRule::DashResourceId: return std::to_string(tmplId) + "-" + text;
    case IdRule::Concat: return std::to_string(tmplId) + text;
    case IdRule::TmplIdOnly: return std::to_string(tmplId);
  }
  // Reached for a value outside the listed rules, which then falls back to the bare id.
  return std::to_string(tmplId);
}

// Returns null both for an absent field and for an explicit nil, after reporting it. The second
// argument is only the wording of the default in that report; the caller supplies the default
// itself.
const LuaCell* RecordReader::Field(const char* field, const char* kind) const {
  const LuaCell* c = rec_.Field(field);
  if (!c || c->IsNil()) {
    Report(field, std::string("the field is missing, ") + kind + " is used");
    return nullptr;
  }
  return c;
}

// Builds the address of a value inside a nested list, in the form creatureList[2].scale, so that a
// report leads to the record and not just to the row's column.
void RecordReader::Report(const char* field, const std::string& problem) const {
  t_.ReportCell(index_, column_ + "[" + std::to_string(element_) + "]." + field, problem);
}

// A missing field is already reported by Field, so the second report is for a value that exists
// but does not convert. Either way the result is 0.
int RecordReader::Int(const char* field) const {
  const LuaCell* c = Field(field, "0");
  int v = 0;
  if (c && !c->ToInt(v)) {
    Report(field, std::string("cannot read ") + c->KindName() + " \"" + c->ToText() + "\" as an integer, 0 is used");
    // Set again so that the result does not depend on what a failed conversion left in v.
    v = 0;
  }
  return v;
}

// Works like Int, with the same two separate reports, but accepts any value that converts to a
// float.
float RecordReader::Float(const char* field) const {
  const LuaCell* c = Field(field, "0");
  float v = 0;
  if (c && !c->ToFloat(v)) {
    Report(field, std::string("cannot read ") + c->KindName() + " \"" + c->ToText() + "\" as a number, 0 is used");
    v = 0;
  }
  return v;
}

// Takes the cell's text whatever its kind, so a missing field is the one problem reported here.
std::string RecordReader::Text(const char* field) const {
  const LuaCell* c = Field(field, "the empty text");
  return c ? c->ToText() : std::string();
}

// ---- records ----

TblAdventureCellPart::TblAdventureCellPart(const RecordReader& r)
    : index(r.Int("index")), offsetX(r.Int("offsetX")), offsetZ(r.Int("offsetZ")) {
  // Composed from the values just read: index 3 with offsets 1 and -2 is named "3-1:-2".
  name = std::to_string(index) + "-" + std::to_string(offsetX) + ":" + std::to_string(offsetZ);
}

// The strings are the keys looked up in the record, so their spelling has to match the data,
// including "environmentSoudId" and "visitSoudId". The race value decides whether MainFeature
// picks this record.
tpl_adv_colliction_feature::tpl_adv_colliction_feature(const RecordReader& r)
    : race(r.Int("race")),
      appearance(r.Int("appearance")),
      environmentSoudId(r.Int("environmentSoudId")),
      pickupEffect(r.Int("pickupEffect")),
      quality(r.Int("quality")),
      radius(r.Int("radius")),
      rewardId(r.Int("rewardId")),
      subType(r.Int("subType")),
      visitSoudId(r.Int("visitSoudId")) {}

// Here appearance is not a model id: tpl_adventure_npc uses it as the id of a world-map view and
// gets the model from there.
tpl_adv_npc_feature::tpl_adv_npc_feature(const RecordReader& r)
    : race(r.Int("race")),
      appearance(r.Int("appearance")),
      environmentSoudId(r.Int("environmentSoudId")),
      radius(r.Int("radius")),
      rewardId(r.Int("rewardId")),
      visitSoudId(r.Int("visitSoudId")) {}

// The value stays text next to its dataType; nothing is converted at this point.
tpl_adventure_motion_object_params::tpl_adventure_motion_object_params(const RecordReader& r)
    : dataType(r.Text("dataType")), key(r.Text("key")), value(r.Text("value")) {}

tpl_adventure_unlock_condition::tpl_adventure_unlock_condition(const RecordReader& r)
    : name(r.Text("name")), type(r.Text("type")), value(r.Text("value")) {}

tpl_rud_appearanc_action::tpl_rud_appearanc_action(const RecordReader& r)
    : actionId(r.Int("actionId")), actionType(r.Int("actionType")) {}

tpl_rud_appearance_bone::tpl_rud_appearance_bone(const RecordReader& r)
    : desc(r.Text("desc")), english(r.Text("english")), id(r.Int("id")) {}

// One unit of a world-map view. Its art row is looked up in the body, after unitAppearanceId has
// been read, and may stay null; the creature and npc rows that use the first unit test for that.
tpl_wm_creature_struce::tpl_wm_creature_struce(const RecordReader& r)
    : high(r.Float("high")),
      offsetX(r.Float("offsetX")),
      offsetY(r.Float("offsetY")),
      scale(r.Float("scale")),
      shadeScale(r.Float("shadeScale")),
      unitAppearanceId(r.Int("unitAppearanceId")) {
  art = DataManager::I().creatureArt.GetByTmplId(unitAppearanceId);
  if (!art) EditorLog::Error("数据配置错误, 找不到配置数据, tpl_creatures_art.tmplId = " + std::to_string(unitAppearanceId));
}

namespace {

// Name columns that pass through here hold a string key, so the call must come after ReadColumns
// and before the name is used in xId.
std::string Localise(const std::string& key) { return DataManager::I().GetString(key); }

// Main feature: the last record whose race is 1.
template <class F>
std::shared_ptr<F> MainFeature(const std::vector<F>& list) {
  // Later matches replace earlier ones: races 1, 2, 1 select the third record. The result is a
  // copy separate from the list, and it is null when no record has race 1.
  std::shared_ptr<F> main;
  for (const F& f : list)
    if (f.race == 1) main = std::make_shared<F>(f);
  return main;
}

// Battle appearance: the row of the id in the battle appearance table; its model id becomes the
// appearance. A missing row is reported and leaves appearance 0.
std::shared_ptr<tpl_rud_appearance> BattleAppearance(const Table& t, int index, int id, BTable& row) {
  // The row is taken as its base type, so different object rows can share this step. The looked-up
  // appearance is the modelId that tpl_rud_appearance copies into its own appearance.
  auto rud = DataManager::I().rudAppearance.GetByTmplId(id);
  if (rud) {
    row.appearance = rud->appearance;
  } else {
    row.appearance = 0;
    t.ReportCell(index, "appearance", "no tpl_rud_appearance row with tmplId " + std::to_string(id) + ", appearance 0 is used");
  }
  return rud;
}

}  // namespace

// ---- support tables ----

tpl_wroldMapView::tpl_wroldMapView(int index, const Table& t) {
  // The list comes from a nested column and is read on its own, apart from the plain columns
  // below. Creature and npc rows take their units from it.
  creatureList = ReadRecords<tpl_wm_creature_struce>(t, index, "creatureList");
  // Pairs each column name with the member it fills. Being static, the list is built when the
  // first row is constructed and shared by the later ones, so it must not depend on a particular
  // row.
  static const std::vector<Col<tpl_wroldMapView>> kColumns = {{"name", &tpl_wroldMapView::name},
                                 {"tmplId", &tpl_wroldMapView::tmplId},
                                 {"moveSpeed", &tpl_wroldMapView::moveSpeed},
                                 {"showType", &tpl_wroldMapView::showType}};
  ReadColumns<tpl_wroldMapView>(*this, t, index, kColumns);
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::TmplIdOnly, {});
  // The match is exact, so any other spelling counts as a single-unit view. This flag decides
  // whether creature and npc rows become multi-unit.
  isLineUp = showType == "lineup";
}

tpl_rud_appearance::tpl_rud_appearance(int index, const Table& t) {
  actionList = ReadRecords<tpl_rud_appearanc_action>(t, index, "actionList");
  bingdingInfo = ReadRecords<tpl_rud_appearance_bone>(t, index, "bingdingInfo");
  using R = tpl_rud_appearance;
  static const std::vector<Col<R>> kColumns = {{"castTrigger", &R::castTrigger},   {"corpseId", &R::corpseId},       {"damageTrigger", &R::damageTrigger},
                  {"fxDamage", &R::fxDamage},         {"hitPoint", &R::hitPoint},       {"modelId", &R::modelId},
                  {"name", &R::name},                 {"rangeTrigger", &R::rangeTrigger}, {"scale", &R::scale},
                  {"seCast", &R::seCast},             {"seMeleeAttack", &R::seMeleeAttack}, {"seMove", &R::seMove},
                  {"seRangeAttack", &R::seRangeAttack}, {"seVictory", &R::seVictory},   {"speed", &R::speed},
                  {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
  // Exposes the model id under the common appearance field, which is where BattleAppearance reads
  // it.
  appearance = modelId;
}

tpl_scene_config::tpl_scene_config(int index, const Table& t) {
  using R = tpl_scene_config;
  static const std::vector<Col<R>> kColumns = {{"height", &R::height},     {"width", &R::width},       {"tmplId", &R::tmplId},
                  {"edgeMaxX", &R::edgeMaxX}, {"edgeMaxZ", &R::edgeMaxZ}, {"edgeMinX", &R::edgeMinX},
                  {"edgeMinZ", &R::edgeMinZ}, {"high", &R::high},         {"low", &R::low},
                  {"name", &R::name},         {"path", &R::path},         {"resourceId", &R::resourceId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // The display id is built from the resource id, and the name is left as it was read.
  xId = MakeDisplayId(tmplId, IdRule::DashResourceId, resourceId);
}

tpl_adventure_scene::tpl_adventure_scene(int index, const Table& t) {
  using R = tpl_adventure_scene;
  static const std::vector<Col<R>> kColumns = {{"born", &R::born},         {"height", &R::height},     {"width", &R::width},
                  {"roadmap", &R::roadmap},   {"tmplId", &R::tmplId},     {"edgeMaxX", &R::edgeMaxX},
                  {"edgeMaxZ", &R::edgeMaxZ}, {"edgeMinX", &R::edgeMinX}, {"edgeMinZ", &R::edgeMinZ},
                  {"high", &R::high},         {"low", &R::low},           {"name", &R::name},
                  {"resourceId", &R::resourceId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // The name is localised for its own sake; the display id below uses the resource id instead.
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashResourceId, resourceId);
}

// The offset parts are read first as records, each with its own name, and then the cell's plain
// columns are filled.
tpl_adventure_cell::tpl_adventure_cell(int index, const Table& t) {
  offsetList = ReadRecords<TblAdventureCellPart>(t, index, "offsetList");
  using R = tpl_adventure_cell;
  static const std::vector<Col<R>> kColumns = {{"name", &R::name}, {"centerX", &R::centerX}, {"centerZ", &R::centerZ}, {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_trigger::tpl_adventure_trigger(int index, const Table& t) {
  using R = tpl_adventure_trigger;
  static const std::vector<Col<R>> kColumns = {{"description", &R::description},
                  {"limit", &R::limit},
                  {"tmplId", &R::tmplId},
                  {"name", &R::name},
                  {"onlyClient", &R::onlyClient}};
  ReadColumns<R>(*this, t, index, kColumns);
  // The name goes into the display id as read, without a string lookup.
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_object_type::tpl_adventure_object_type(int index, const Table& t) {
  using R = tpl_adventure_object_type;
  static const std::vector<Col<R>> kColumns = {{"name", &R::name}, {"resourceId", &R::resourceId}, {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  name = Localise(name);
  // No dash here: id 12 with the name Gate shows as "12Gate".
  xId = MakeDisplayId(tmplId, IdRule::Concat, name);
}

tpl_adventure_unlock::tpl_adventure_unlock(int index, const Table& t) {
  // The conditions keep their type and value as text, and this constructor does not interpret
  // them.
  paramsList = ReadRecords<tpl_adventure_unlock_condition>(t, index, "paramsList");
  using R = tpl_adventure_unlock;
  static const std::vector<Col<R>> kColumns = {{"description", &R::description}, {"name", &R::name}, {"logicType", &R::logicType}, {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

// ---- object tables ----

tpl_adventure_creature::tpl_adventure_creature(int index, const Table& t) {
  using R = tpl_adventure_creature;
  static const std::vector<Col<R>> kColumns = {{"attackText", &R::attackText}, {"attacked", &R::attacked},   {"block", &R::block},
                  {"bubble", &R::bubble},         {"conversation", &R::conversation}, {"conversationId", &R::conversationId},
                  {"difficulty", &R::difficulty}, {"letThemGo", &R::letThemGo}, {"name", &R::name},
                  {"rewardId", &R::rewardId},     {"ringZoom", &R::ringZoom},   {"score", &R::score},
                  {"showIcon", &R::showIcon},     {"tmplId", &R::tmplId},       {"type", &R::type},
                  {"unlockId", &R::unlockId},     {"wildTroop", &R::wildTroop}, {"wroldmapviewId", &R::wroldmapviewId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // Localised before the display id is made, which would otherwise show the string key.
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
  // A creature row has no appearance column; its look comes from the view named by wroldmapviewId.
  // The id and name are complete by now, so the early returns below still leave a row that can be
  // listed.
  auto view = DataManager::I().worldView.GetByTmplId(wroldmapviewId);
  if (!view) {
    EditorLog::Error("tpl_adventure_creature >> 无法获取世界地图外观数据, tmplid = " + std::to_string(tmplId));
    return;
  }
  isMulti = view->isLineUp;
  // A line-up keeps the view's whole unit list and returns, leaving art and the single appearance
  // untouched.
  if (isMulti) {
    appearances = view->creatureList;
    return;
  }
  // Checked before front(), which is undefined on an empty list.
  if (view->creatureList.empty()) {
    t.ReportCell(index, "wroldmapviewId",
                 "world-map view " + std::to_string(view->tmplId) + " has no units, appearance 0 is used");
    return;
  }
  // A single creature shows the first unit of its view; further units in the list are ignored. The
  // chain is view, first unit, art row, model3did.
  art = view->creatureList.front().art;
  if (art) appearance = art->model3did;
  else t.ReportCell(index, "wroldmapviewId", "the first unit of world-map view " + std::to_string(view->tmplId) + " has no art, appearance 0 is used");
}

tpl_adventure_collection::tpl_adventure_collection(int index, const Table& t) {
  featureList = ReadRecords<tpl_adv_colliction_feature>(t, index, "featureList");
  // Must follow ReadRecords, since it searches the list that was just filled.
  feature = MainFeature(featureList);
  using R = tpl_adventure_collection;
  static const std::vector<Col<R>> kColumns = {{"name", &R::name},
                  {"score", &R::score},
                  {"showIcon", &R::showIcon},
                  {"tmplId", &R::tmplId},
                  {"type", &R::type},
                  {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
  // This table has no appearance column, so the main feature supplies the value. The report waits
  // until here, after the plain columns are read.
  if (feature) appearance = feature->appearance;
  else t.ReportCell(index, "featureList", "no feature with race 1, appearance 0 is used");
}

tpl_adventure_barracks::tpl_adventure_barracks(int index, const Table& t) {
  using R = tpl_adventure_barracks;
  // The appearance is read directly from its column, so no other table is consulted for it. The
  // name is likewise used as read.
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"attackText", &R::attackText}, {"bubble", &R::bubble},
                  {"conversation", &R::conversation}, {"conversationId", &R::conversationId}, {"defender", &R::defender},
                  {"difficulty", &R::difficulty}, {"emptyTips", &R::emptyTips}, {"name", &R::name},
                  {"recruitTips", &R::recruitTips}, {"rewardId", &R::rewardId}, {"ringZoom", &R::ringZoom},
                  {"score", &R::score},           {"showIcon", &R::showIcon},   {"tmplId", &R::tmplId},
                  {"type", &R::type},             {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_big_box::tpl_adventure_big_box(int index, const Table& t) {
  using R = tpl_adventure_big_box;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"bubble", &R::bubble},     {"conversation", &R::conversation},
                  {"conversationId", &R::conversationId}, {"name", &R::name}, {"rewardCount", &R::rewardCount},
                  {"ringZoom", &R::ringZoom},     {"score", &R::score},       {"showIcon", &R::showIcon},
                  {"tmplId", &R::tmplId},         {"type", &R::type},         {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // Like the barracks, this row is finished once its columns are read: both the name and the
  // appearance are taken as they stand.
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_training_hall::tpl_adventure_training_hall(int index, const Table& t) {
  using R = tpl_adventure_training_hall;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"attackText", &R::attackText}, {"bubble", &R::bubble},
                  {"conversation", &R::conversation}, {"conversationId", &R::conversationId}, {"defender", &R::defender},
                  {"difficulty", &R::difficulty}, {"emptyTips", &R::emptyTips}, {"name", &R::name},
                  {"rewardId", &R::rewardId},     {"ringZoom", &R::ringZoom},   {"score", &R::score},
                  {"showIcon", &R::showIcon},     {"tmplId", &R::tmplId},       {"trainingTips", &R::trainingTips},
                  {"type", &R::type},             {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // Unlike in the barracks row, which reads nearly the same columns, the name here is a string key
  // and has to be replaced before xId is built.
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_npc::tpl_adventure_npc(int index, const Table& t) {
  featureList = ReadRecords<tpl_adv_npc_feature>(t, index, "featureList");
  feature = MainFeature(featureList);
  using R = tpl_adventure_npc;
  static const std::vector<Col<R>> kColumns = {{"name", &R::name}, {"showIcon", &R::showIcon}, {"tmplId", &R::tmplId}, {"type", &R::type}, {"modelId", &R::modelId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
  // Without a record of race 1 there is no view id to follow, so the row ends here with its
  // columns and display id filled.
  if (!feature) {
    EditorLog::Error("tpl_adventure_npc 索引 " + std::to_string(index) + " 找不到种族数据! " + std::to_string(tmplId));
    return;
  }
  // Links the two steps: the main feature's appearance is a view id, and the view leads to the
  // model.
  wroldmapviewId = feature->appearance;
  auto view = DataManager::I().worldView.GetByTmplId(wroldmapviewId);
  if (!view) {
    EditorLog::Error("tpl_adventure_npc >> 无法获取世界地图外观数据, tmplid = " + std::to_string(tmplId) +
                     ", wroldmapviewId = " + std::to_string(wroldmapviewId));
    return;
  }
  isMulti = view->isLineUp;
  // A multi-unit npc does not stop here as a multi-unit creature does. It keeps the full list and
  // also takes art and appearance from the first unit below.
  if (isMulti) appearances = view->creatureList;
  // Applies to both kinds of npc, because both go on to read the first unit.
  if (view->creatureList.empty()) {
    EditorLog::Error("数据配置有误, 外观列表长度为0, tpl_adventure_npc, id = " + std::to_string(tmplId));
    return;
  }
  art = view->creatureList.front().art;
  // The unit's art may be null when its own lookup failed; that is reported again here with the
  // view's id, so the npc can be traced to it.
  if (art) {
    appearance = art->model3did;
  } else {
    EditorLog::Error(std::string(isMulti ? "数据配置有误, 无法获取多兵种外观数据, worldView tmplId = "
                                         : "数据配置有误, 无法获取外观数据, worldView tmplId = ") +
                     std::to_string(view->tmplId) + ", wroldmapviewId = " + std::to_string(wroldmapviewId));
  }
}

// Uses the plain pattern of columns followed by display id. The portal, obstruction and relic rows
// do the same, so a new column for one of them needs a member and an entry in its list.
tpl_adventure_tower::tpl_adventure_tower(int index, const Table& t) {
  using R = tpl_adventure_tower;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"bubble", &R::bubble}, {"conversation", &R::conversation},
                  {"conversationId", &R::conversationId}, {"name", &R::name}, {"ringZoom", &R::ringZoom},
                  {"score", &R::score}, {"showIcon", &R::showIcon}, {"tmplId", &R::tmplId}, {"type", &R::type}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_obstruction::tpl_adventure_obstruction(int index, const Table& t) {
  using R = tpl_adventure_obstruction;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"bubble", &R::bubble}, {"conversation", &R::conversation},
                  {"conversationId", &R::conversationId}, {"name", &R::name}, {"open", &R::open},
                  {"ringZoom", &R::ringZoom}, {"score", &R::score}, {"showIcon", &R::showIcon},
                  {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_portal::tpl_adventure_portal(int index, const Table& t) {
  using R = tpl_adventure_portal;
  // targetPortal is stored as read; whether such a portal exists is not checked here.
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"bubble", &R::bubble}, {"conversation", &R::conversation},
                  {"conversationId", &R::conversationId}, {"name", &R::name}, {"ringZoom", &R::ringZoom},
                  {"score", &R::score}, {"showIcon", &R::showIcon}, {"targetPortal", &R::targetPortal},
                  {"tmplId", &R::tmplId}, {"type", &R::type}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_relic::tpl_adventure_relic(int index, const Table& t) {
  using R = tpl_adventure_relic;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"bubble", &R::bubble}, {"conversation", &R::conversation},
                  {"conversationId", &R::conversationId}, {"cost", &R::cost}, {"defender", &R::defender},
                  {"environmentSoudId", &R::environmentSoudId}, {"icon", &R::icon}, {"interval", &R::interval},
                  {"name", &R::name}, {"radius", &R::radius}, {"rewardId", &R::rewardId}, {"showIcon", &R::showIcon},
                  {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId}, {"visitSoudId", &R::visitSoudId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_sound3d::tpl_adventure_sound3d(int index, const Table& t) {
  using R = tpl_adventure_sound3d;
  // A sound object reads no appearance column, so that field is left as its default.
  static const std::vector<Col<R>> kColumns = {{"name", &R::name}, {"soundId", &R::soundId}, {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_obelisk::tpl_adventure_obelisk(int index, const Table& t) {
  using R = tpl_adventure_obelisk;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"conversation", &R::conversation}, {"effectId", &R::effectId},
                  {"mapId", &R::mapId}, {"name", &R::name}, {"puzzleId", &R::puzzleId}, {"ringZoom", &R::ringZoom},
                  {"showIcon", &R::showIcon}, {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // Joined without a dash, as for buffs and object types, while most other object rows use one.
  xId = MakeDisplayId(tmplId, IdRule::Concat, name);
}

tpl_adventure_buff::tpl_adventure_buff(int index, const Table& t) {
  using R = tpl_adventure_buff;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"conversation", &R::conversation}, {"effectDictId", &R::effectDictId},
                  {"environmentSoudId", &R::environmentSoudId}, {"memo", &R::memo}, {"name", &R::name},
                  {"radius", &R::radius}, {"rewardId", &R::rewardId}, {"ringZoom", &R::ringZoom},
                  {"showIcon", &R::showIcon}, {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId},
                  {"visitSoudId", &R::visitSoudId}};
  ReadColumns<R>(*this, t, index, kColumns);
  // The localised name must be in place before Concat joins it to the id.
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::Concat, name);
}

tpl_adventure_state_object::tpl_adventure_state_object(int index, const Table& t) {
  using R = tpl_adventure_state_object;
  // The column called appearance goes into rudAppearanceId, because here it is the id of a battle
  // appearance row and not a model id. The row's own appearance is set by the lookup at the end.
  static const std::vector<Col<R>> kColumns = {{"action", &R::action}, {"bubble", &R::bubble}, {"bubbleDelay", &R::bubbleDelay},
                  {"bubbleRadius", &R::bubbleRadius}, {"description", &R::description},
                  {"environmentSoudId", &R::environmentSoudId}, {"hidden", &R::hidden}, {"name", &R::name},
                  {"radius", &R::radius}, {"rewardId", &R::rewardId}, {"switchAction", &R::switchAction},
                  {"switchBubble", &R::switchBubble}, {"type", &R::type}, {"unlockId", &R::unlockId},
                  {"visitSoudId", &R::visitSoudId}, {"visitedAction", &R::visitedAction},
                  {"visitedBubble", &R::visitedBubble}, {"zoom", &R::zoom}, {"appearance", &R::rudAppearanceId},
                  {"tmplId", &R::tmplId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
  // Needs rudAppearanceId, so it has to follow ReadColumns. The row found is kept in the member,
  // and is null when the id is unknown; appearance is then 0.
  tpl_rud_appearance = BattleAppearance(t, index, rudAppearanceId, *this);
}

tpl_adventure_portal_home::tpl_adventure_portal_home(int index, const Table& t) {
  using R = tpl_adventure_portal_home;
  // Here the appearance column fills appearance directly, without the battle appearance lookup
  // that state and motion objects make.
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"description", &R::description},
                  {"environmentSoudId", &R::environmentSoudId}, {"name", &R::name}, {"radius", &R::radius},
                  {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId},
                  {"visitSoudId", &R::visitSoudId}, {"zoom", &R::zoom}};
  ReadColumns<R>(*this, t, index, kColumns);
  name = Localise(name);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}

tpl_adventure_motion_object::tpl_adventure_motion_object(int index, const Table& t) {
  // The column is named params although the member is m_params.
  m_params = ReadRecords<tpl_adventure_motion_object_params>(t, index, "params");
  using R = tpl_adventure_motion_object;
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::rudAppearanceId}, {"description", &R::description},
                  {"environmentSoudId", &R::environmentSoudId}, {"logicType", &R::logicType}, {"name", &R::name},
                  {"radius", &R::radius}, {"rewardId", &R::rewardId}, {"showIcon", &R::showIcon},
                  {"tmplId", &R::tmplId}, {"type", &R::type}, {"unlockId", &R::unlockId},
                  {"visitSoudId", &R::visitSoudId}, {"zoom", &R::zoom}};
  ReadColumns<R>(*this, t, index, kColumns);
  // The display id is the number alone, so the name does not show in it.
  xId = MakeDisplayId(tmplId, IdRule::TmplIdOnly, {});
  // Called for its effect on appearance and for its report; the row it returns is not kept.
  BattleAppearance(t, index, rudAppearanceId, *this);
}

}  // namespace com::vorkelgame::tools

using com::vorkelgame::tools::IdRule;
using com::vorkelgame::tools::MakeDisplayId;
using com::vorkelgame::tools::Col;
using com::vorkelgame::tools::ReadColumns;
using com::vorkelgame::tools::Table;

ModelResource::ModelResource(int index, const Table& t) {
  static const std::vector<Col<ModelResource>> kColumns = {{"type", &ModelResource::type}, {"path", &ModelResource::path}, {"name", &ModelResource::name}};
  ReadColumns<ModelResource>(*this, t, index, kColumns);
  // The table has no id column for this type: the id is part of the row's key. xId keeps the key
  // whole, letter included.
  xId = t.RowKey(index);
  std::string digits;
  // Drops each k and keeps the rest, so "k1001" becomes "1001" and then the id 1001. A key with
  // other letters keeps them.
  for (char c : xId)
    if (c != 'k') digits += c;
  // Wrapping the text in a cell reuses the cell conversion. When it fails, tmplId is set to 0
  // explicitly, so that no partial result remains.
  if (!com::vorkelgame::tools::LuaCell::Text(digits).ToInt(tmplId)) {
    tmplId = 0;
    t.ReportCell(index, "tmplId", "the row key \"" + xId + "\" holds no template id, 0 is used");
  }
}

tpl_creatures_art::tpl_creatures_art(int index, const Table& t) {
  static const std::vector<Col<tpl_creatures_art>> kColumns = {{"name", &tpl_creatures_art::name}, {"tmplId", &tpl_creatures_art::tmplId}, {"model3did", &tpl_creatures_art::model3did}};
  ReadColumns<tpl_creatures_art>(*this, t, index, kColumns);
  // Calls DataManager directly, because the Localise helper is local to the namespace closed
  // above.
  name = com::vorkelgame::tools::DataManager::I().GetString(name);
  // Built from the id alone, so the localised name plays no part in it. The model3did read above
  // becomes the appearance of creatures and npcs whose first unit uses this art.
  xId = MakeDisplayId(tmplId, IdRule::TmplIdOnly, {});
}

tpl_adventure_treasure::tpl_adventure_treasure(int index, const Table& t) {
  using R = tpl_adventure_treasure;
  // The appearance comes straight from its column, and isHidden is read like the other plain
  // values without affecting how the row is built.
  static const std::vector<Col<R>> kColumns = {{"appearance", &R::appearance}, {"tmplId", &R::tmplId}, {"effect", &R::effect},
                  {"environmentSoudId", &R::environmentSoudId}, {"isHidden", &R::isHidden}, {"mapId", &R::mapId},
                  {"name", &R::name}, {"radius", &R::radius}, {"ringZoom", &R::ringZoom}, {"showIcon", &R::showIcon},
                  {"type", &R::type}, {"unlockId", &R::unlockId}, {"visitSoudId", &R::visitSoudId}};
  ReadColumns<R>(*this, t, index, kColumns);
  xId = MakeDisplayId(tmplId, IdRule::DashName, name);
}
