#include "platform/AlbumLua.h"

#include "engine/ui/Image.h"
#include "lua/LuaBind.h"
#include "platform/LuaAlbumReceiver.h"
#include "platform/TextureFileUtils.h"

namespace Vorkelgame {

void RegisterAlbumLua(lua::LuaState& state) {
  using T = TextureFileUtils;
  using R = LuaAlbumReceiver;
  lua::Module m(state, "");
  m.Class<T>("TextureFileUtils")
      .Static("OpenAlbum", &T::OpenAlbum)
      .Static("MakeTexture2D", &T::MakeTexture2D)
      .Static("SetImageTexture", &T::SetImageTexture)
      .Static("ScaleTexture", &T::ScaleTexture)
      .Static("CutoutTexture", &T::CutoutTexture)
      .Static("Texture2DToPngBytes", &T::Texture2DToPngBytes);
  m.Class<R, engine::Behaviour>("LuaAlbumReceiver")
      .Method("SetLuaObject", &R::SetLuaObject)
      .Method("SetCancelCallback", &R::SetCancelCallback)
      .Method("SetSelectCallback", &R::SetSelectCallback)
      .Method("ImagePickerCancel", &R::ImagePickerCancel)
      .Method("GetPhotoPath", &R::GetPhotoPath)
      .Method("PickImageCallBack_Base64", &R::PickImageCallBack_Base64)
      .Method("PickImageTypeError", &R::PickImageTypeError);
}

}  // namespace Vorkelgame
