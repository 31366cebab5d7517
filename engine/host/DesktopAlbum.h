#pragma once
// The desktop stand-in of the host's photo album picker. Installed on a HostActivity it answers
// "openAlbum"(objectName) with one album message to that object, as configured: the picked file's
// path ("GetPhotoPath"), the picked image as Base64 ("PickImageCallBack_Base64"), a cancel
// ("ImagePickerCancel") or a type error ("PickImageTypeError"). Messages arrive on the main thread
// through the dispatcher (HostActivity::SendCallback).
#include <string>

namespace engine {

class HostActivity;

struct DesktopAlbum {
  std::string message = "ImagePickerCancel";
  std::string text;

  static DesktopAlbum PickFile(const std::string& path) { return {"GetPhotoPath", path}; }
  static DesktopAlbum PickBase64(const std::string& base64) { return {"PickImageCallBack_Base64", base64}; }
  static DesktopAlbum Cancel(const std::string& text = "cancel") { return {"ImagePickerCancel", text}; }
  static DesktopAlbum TypeError(const std::string& text = "type") { return {"PickImageTypeError", text}; }

  // Sets the handler of "openAlbum" on `host` (replacing an earlier one).
  void Install(HostActivity& host) const;
};

}  // namespace engine
