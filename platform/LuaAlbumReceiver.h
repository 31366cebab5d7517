#pragma once
// Relays the host's album results (messages by name to its scene object) to a script table and two
// script functions: select(table, bytes, path) for a picked file, select(table, bytes) for a picked
// Base64 image, select(table, text, false, 1) for a type error, cancel(table) for a cancel. A file
// that cannot be read or Base64 text that does not decode is logged and nothing is called.
#include <string>

#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

class LuaAlbumReceiver : public engine::Behaviour {
  ENGINE_TYPE("LuaAlbumReceiver")
 public:
  void SetLuaObject(lua::LuaTable table);
  void SetCancelCallback(lua::LuaFunction func);
  void SetSelectCallback(lua::LuaFunction func);

  void ImagePickerCancel(const std::string& text);
  void GetPhotoPath(const std::string& path);
  void PickImageCallBack_Base64(const std::string& text);
  void PickImageTypeError(const std::string& text);

  bool OnMessage(const std::string& method, const std::string& text) override;
  void OnDestroy() override;

 private:
  bool CanSelect() const { return luaObject.IsAlive() && selectCallback.IsAlive(); }

  lua::LuaTable luaObject;
  lua::LuaFunction cancelCallback, selectCallback;
};
