/*
 * Serves a picture from a cache file, or downloads it into that file first, and hands a script
 * callback the resulting sprite. Both kinds of load work out a cache path and a URL and meet in
 * Serve, which refuses a missing path, answers from a file that decodes or starts a download. The
 * download's outcome arrives in static handlers, which find the callback in the task's parameter
 * and so need no live component.
 */
#include "content/LoadIcon.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "net/EncryptUtil.h"
#include "net/HttpTask.h"
#include "net/ThreadPool.h"
#include "scripting/LuaDelegate.h"

namespace Vorkelgame {
namespace {

engine::Ref<LoadIcon> gInstance;

// A relative path that stays below the folder it is joined to.
bool StaysInside(const std::string& relative) {
  // Empty means the cache folder itself, which is fine for a dir; IconCachePath rejects an empty
  // name separately.
  if (relative.empty()) return true;
  if (relative.front() == '/' || relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
    return false;
  if (relative.size() >= 2 && relative[1] == ':') return false;
  std::stringstream parts(relative);
  std::string part;
  // Only a whole part of ".." is refused: "a..b/c" passes, while "a/../b" fails even though it
  // would end up inside.
  while (std::getline(parts, part, '/'))
    if (part == "..") return false;
  return true;
}

std::string CacheFile(const std::string& dir, const std::string& fileName) {
  return PathHelper::DataPath() + "/" + dir + "/" + fileName;
}

bool ReadFile(const std::string& file, std::string& bytes, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open the file";
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    if (error) *error = "cannot read the file";
    return false;
  }
  return true;
}

void RemoveFile(const std::string& file) {
  // The error_code form keeps a missing or locked file from throwing; a failed removal is ignored.
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

std::shared_ptr<LuaDelegate> DelegateOf(const HttpTask& task) {
  // The pointer form of any_cast gives null for an empty or different parameter, where the
  // reference form would throw.
  if (auto* d = std::any_cast<std::shared_ptr<LuaDelegate>>(&task.CallbackParam)) return *d;
  return nullptr;
}

}  // namespace

LoadIcon* LoadIcon::Instance() { return gInstance.get(); }
void LoadIcon::SetInstance(LoadIcon* instance) { gInstance = engine::Ref<LoadIcon>(instance); }

void LoadIcon::Awake() { SetInstance(this); }

void LoadIcon::OnDestroy() {
  // SetInstance may have put another component here, which must survive the end of this one.
  if (gInstance.get() == this) gInstance.reset();
}

std::optional<std::string> LoadIcon::IconCachePath(const std::string& dir, const std::string& name) {
  // A trailing slash would name a folder, not a file.
  if (!StaysInside(dir) || !StaysInside(name) || name.empty() || name.back() == '/') return std::nullopt;
  return CacheFile(dir, name);
}

std::optional<std::string> LoadIcon::NoticeCachePath(const std::string& dir, const std::string& url) {
  if (!StaysInside(dir)) return std::nullopt;
  // Hashing keeps the URL's own slashes and dots out of the path, so only dir needs the check. The
  // extension is fixed and plays no part in decoding, which sees only the bytes.
  return CacheFile(dir, EncryptUtil::CalculateMD5OfText(url) + ".jpg");
}

engine::Sprite* LoadIcon::SpriteFromFile(const std::string& file, std::string* error) {
  std::string bytes;
  if (!ReadFile(file, bytes, error)) return nullptr;
  auto* texture = engine::Texture2D::Create(2, 2);
  if (!texture->LoadImage(bytes)) {
    // No sprite will take this texture over, so it has to be destroyed here.
    engine::Object::DestroyImmediate(texture);
    if (error) *error = "the file is not a PNG or JPEG image";
    return nullptr;
  }
  // Measured after decoding, not from the 2 by 2 start size: a 64 by 32 picture gives the
  // rectangle 0, 0, 64, 32.
  const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return engine::Sprite::Create(texture, whole, engine::Vector2(0, 0));
}

void LoadIcon::LoadImage(const std::string& path, const std::string& dir, const std::string& name,
                         lua::LuaFunction callback) {
  // The two strings are joined without a separator, so path must bring its own slash: "icons/" and
  // "a/b.png" give "icons/a/b.png".
  Serve(Kind::Icon, IconCachePath(dir, name), path + name, std::move(callback));
}

void LoadIcon::LoadNoticeImage(const std::string& path, const std::string& dir, lua::LuaFunction callback) {
  Serve(Kind::Notice, NoticeCachePath(dir, path), path, std::move(callback));
}

void LoadIcon::Serve(Kind kind, const std::optional<std::string>& file, const std::string& url,
                     lua::LuaFunction callback) {
  auto delegate = std::make_shared<LuaDelegate>(std::move(callback));
  if (!file) {
    engine::Debug::LogError("LoadIcon: refused a cache path outside the cache folder for " + url);
    delegate->Call(nullptr);
    delegate->Dispose();
    return;
  }
  std::error_code ec;
  // A folder of that name or a failed query counts as not cached and leads to the download.
  if (std::filesystem::is_regular_file(*file, ec)) {
    std::string error;
    if (engine::Sprite* sprite = SpriteFromFile(*file, &error)) {
      if (kind == Kind::Icon) delegate->Call(sprite, false);
      else delegate->Call(sprite);
      delegate->Dispose();
      return;
    }
    // A cached file that is no image is never served: fetch it anew.
    engine::Debug::LogError("LoadIcon: " + *file + " " + error);
    RemoveFile(*file);
  }
  StartDownload(*file, url, std::move(delegate));
}

void LoadIcon::StartDownload(const std::string& file, const std::string& url, std::shared_ptr<LuaDelegate> callback) {
  auto task = std::make_shared<HttpTask>();
  task->UrlList = {url};
  task->SavePath = file;
  // The task carries the delegate to whichever handler runs, so everything is set before AddTask
  // hands the task over.
  task->CallbackParam = std::move(callback);
  task->FinishedHandler = &LoadIcon::OnReceiveByte;
  task->ErrorHandler = &LoadIcon::OnError;
  task->RetryMax = 1;
  ThreadPool::Instance().AddTask(task);
}

bool LoadIcon::OnReceiveByte(HttpTask& task, int, const std::string&, int) {
  std::string error;
  // The picture is read back from the saved file, not from the content argument, so cached and
  // fresh pictures go through the same decoding.
  engine::Sprite* sprite = SpriteFromFile(task.SavePath, &error);
  if (!sprite) {
    engine::Debug::LogError("LoadIcon: " + task.SavePath + " " + error);
    RemoveFile(task.SavePath);  // not an image: never kept in the cache
  }
  if (auto delegate = DelegateOf(task)) {
    // A null sprite is passed on here too; the second argument still tells the script that a
    // download finished.
    delegate->Call(sprite, true);
    delegate->Dispose();
  }
  return true;
}

void LoadIcon::OnError(HttpTask& task, int errCode, const std::string& errInfo, int stateCode) {
  if (auto delegate = DelegateOf(task)) {
    delegate->Call(nullptr);
    delegate->Dispose();
  }
  Logman::Info("ErrorCode:{0}, ErrorInfo:{1}, stateCode:{2}", errCode, errInfo, stateCode);
}

}  // namespace Vorkelgame
