#pragma once
// Remote images for scripts (icons and notice pictures): served from a cache folder under the
// persistent data folder when the file is there, else downloaded into it with one HTTP task and
// served when the download finishes. Scripts get a sprite of the whole picture, pivot at its
// lower-left corner. Cache files are never expired.
//
// Cache files (below the persistent data folder):
//   icon:   <dir>/<name>       download URL = path + name. A name with folders keeps them as
//                              subfolders, so the file is named by the last part of the name and
//                              two icons of the same file name in different folders stay apart.
//   notice: <dir>/<md5 of url>.jpg   download URL = path
// A dir or name that would leave the cache folder ("..", an absolute path, a backslash) is refused:
// the callback gets nil and nothing is fetched. A downloaded file that does not decode as an image
// is removed again, so it is never served from the cache; a cached file that no longer decodes is
// removed and fetched anew.
//
// Callback arguments: icon from the cache (sprite, false); notice from the cache (sprite); after a
// download (sprite, true) or (nil, true) when the file is not an image; after a failed download,
// or for a refused name, (nil). The function handle is disposed after its one call. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"

namespace engine {
class Sprite;
}

namespace Vorkelgame {

class HttpTask;
class LuaDelegate;

class LoadIcon : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LoadIcon")

 public:
  // The component, set when it is created (also writable).
  static LoadIcon* Instance();
  static void SetInstance(LoadIcon* instance);

  void LoadImage(const std::string& path, const std::string& dir, const std::string& name, lua::LuaFunction callback);
  void LoadNoticeImage(const std::string& path, const std::string& dir, lua::LuaFunction callback);

  // Cache file paths; nullopt when dir or name would leave the cache folder.
  static std::optional<std::string> IconCachePath(const std::string& dir, const std::string& name);
  static std::optional<std::string> NoticeCachePath(const std::string& dir, const std::string& url);

  // A sprite of the whole picture in the file (pivot (0, 0)), or null when the file cannot be read
  // or is not a PNG or JPEG image; `error` then says why.
  static engine::Sprite* SpriteFromFile(const std::string& file, std::string* error = nullptr);

  // Task handlers (main thread).
  static bool OnReceiveByte(HttpTask& task, int state, const std::string& content, int stateCode);
  static void OnError(HttpTask& task, int errCode, const std::string& errInfo, int stateCode);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Kind { Icon, Notice };
  void Serve(Kind kind, const std::optional<std::string>& file, const std::string& url, lua::LuaFunction callback);
  static void StartDownload(const std::string& file, const std::string& url, std::shared_ptr<LuaDelegate> callback);
};

}  // namespace Vorkelgame
