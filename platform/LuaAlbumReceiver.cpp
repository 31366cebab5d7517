/*
 * Turns the text messages of the host's album picker into calls on script functions. OnMessage
 * picks the handler by exact name; the handlers load or decode the picture and call only while
 * both the table and the function are alive. The three script references are held until replaced
 * or until OnDestroy.
 */
#include "platform/LuaAlbumReceiver.h"

#include <fstream>
#include <iterator>

#include "foundation/Logman.h"
#include "net/Base64.h"

// Disposes the reference held so far before taking over the new one; the two callback setters
// below do the same.
void LuaAlbumReceiver::SetLuaObject(lua::LuaTable table) {
  luaObject.Dispose();
  luaObject = std::move(table);
}
void LuaAlbumReceiver::SetCancelCallback(lua::LuaFunction func) {
  cancelCallback.Dispose();
  cancelCallback = std::move(func);
}
void LuaAlbumReceiver::SetSelectCallback(lua::LuaFunction func) {
  selectCallback.Dispose();
  selectCallback = std::move(func);
}

void LuaAlbumReceiver::ImagePickerCancel(const std::string& text) {
  Logman::Log("ImagePickerCancel" + text);
  if (luaObject.IsAlive() && cancelCallback.IsAlive()) cancelCallback.Call(luaObject);
}

void LuaAlbumReceiver::GetPhotoPath(const std::string& path) {
  Logman::Log("GetPhotoPath" + path);
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    Logman::LogError("GetPhotoPath: cannot open " + path);
    return;
  }
  // Binary mode and the raw buffer iterators keep every byte, line ends and zeros included, so the
  // script gets the file unchanged.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Logman::LogError("GetPhotoPath: cannot read " + path);
    return;
  }
  if (CanSelect()) selectCallback.Call(luaObject, bytes, path);
}

void LuaAlbumReceiver::PickImageCallBack_Base64(const std::string& text) {
  Logman::Log("PickImageCallBack_Base64");
  auto bytes = Vorkelgame::Base64::Decode(text);
  if (!bytes) {
    Logman::LogError("PickImageCallBack_Base64: the text is no Base64 (" + std::to_string(text.size()) + " characters)");
    return;
  }
  if (CanSelect()) selectCallback.Call(luaObject, std::string(bytes->begin(), bytes->end()));
}

void LuaAlbumReceiver::PickImageTypeError(const std::string& text) {
  if (CanSelect()) selectCallback.Call(luaObject, text, false, 1);
}

// True means the name was known, even when its handler only logged a failure.
bool LuaAlbumReceiver::OnMessage(const std::string& method, const std::string& text) {
  if (method == "ImagePickerCancel") ImagePickerCancel(text);
  else if (method == "GetPhotoPath") GetPhotoPath(text);
  else if (method == "PickImageCallBack_Base64") PickImageCallBack_Base64(text);
  else if (method == "PickImageTypeError") PickImageTypeError(text);
  else return false;
  return true;
}

void LuaAlbumReceiver::OnDestroy() {
  luaObject.Dispose();
  cancelCallback.Dispose();
  selectCallback.Dispose();
}
