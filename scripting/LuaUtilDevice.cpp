/*
 * Implements screenshot capture, file access and device queries for scripts, with no state of its
 * own kept between calls. A path handed in by a script first goes through Confined, which resolves
 * it with Normal and compares it with the application's folders through Inside; the file system
 * work starts after that. FileError turns error codes into exceptions whose text starts with the
 * operation's name. The capture checks camera, size and path before it takes a render texture,
 * then renders, reads back, encodes and writes.
 */
#include "scripting/LuaUtilDevice.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Application.h"
#include "foundation/StandbyProtection.h"
#include "net/Base64.h"
#include "scripting/LuaHelper.h"

namespace Vorkelgame::LuaUtil {
namespace {

namespace fs = std::filesystem;

// Write also covers deletion. It accepts a subset of the folders that Read accepts.
enum class Access { Read, Write };

// Paths and folder roots both go through here, so a root reached through a link still compares
// equal to a path below it. When resolving fails, the absolute form with "." and ".." removed as
// text is used instead.
fs::path Normal(const std::string& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = fs::path(p);
  // Symbolic links are resolved as far as the path exists, so a link cannot lead outside.
  fs::path canon = fs::weakly_canonical(abs, ec);
  return (ec ? abs : canon).lexically_normal();
}

// Compares whole path components, not characters: with root /data/app, /data/app/x/y is inside but
// /data/app2/x is not. The root itself counts as inside, while an empty root contains nothing.
bool Inside(const fs::path& p, const std::string& root) {
  if (root.empty()) return false;
  const fs::path r = Normal(root);
  auto pi = p.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
    if (ri->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *ri) return false;
  }
  return true;
}

// The path when it lies in one of the application's folders for that access; else throws.
std::string Confined(const char* op, const std::string& path, Access access) {
  if (path.empty()) throw std::invalid_argument(std::string(op) + ": the path is empty");
  const fs::path p = Normal(path);
  const auto& app = engine::Application::Current();
  bool ok = Inside(p, app.persistentDataPath) || Inside(p, app.temporaryCachePath);
  if (access == Access::Read) ok = ok || Inside(p, app.streamingAssetsPath) || Inside(p, app.dataPath);
  if (!ok) throw std::invalid_argument(std::string(op) + ": '" + path + "' is outside the application's folders");
  // The path is returned as it was given, not in its resolved form, so messages and results keep
  // the script's spelling.
  return path;
}

[[noreturn]] void FileError(const char* op, const std::string& path, const std::error_code& ec) {
  throw std::runtime_error(std::string(op) + ": " + path + ": " + ec.message());
}

// Creation (birth) time where the file system keeps it, else the older of change and modification.
std::chrono::system_clock::time_point CreationTime(const std::string& path) {
#ifdef STATX_BTIME
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &sx) != 0)
    FileError("FileGetCreateTime", path, std::error_code(errno, std::generic_category()));
  // statx can succeed without delivering a birth time, so the returned mask decides. Without one,
  // the smaller second count wins: change time 100 and modification time 200 give 100.
  const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime
                  : (sx.stx_ctime.tv_sec < sx.stx_mtime.tv_sec ? sx.stx_ctime : sx.stx_mtime);
  return std::chrono::system_clock::from_time_t(static_cast<std::time_t>(t.tv_sec)) +
         std::chrono::nanoseconds(t.tv_nsec);
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) FileError("FileGetCreateTime", path, std::error_code(errno, std::generic_category()));
  return std::chrono::system_clock::from_time_t(std::min(st.st_ctime, st.st_mtime));
#endif
}

}  // namespace

// ---- screenshot

std::string DefaultScreenshotPath() {
  const std::string& data = engine::Application::persistentDataPath();
  // For /storage/emulated/0/Android/data/x/files the cut gives /storage/emulated/0/valcor.png. The
  // slash before "Android" is kept, so none is added here.
  const size_t at = data.find("Android");
  if (at == std::string::npos) return data + "/valcor.png";
  return data.substr(0, at) + "valcor.png";
}

std::string CaptureScreenshot(const std::string& path, const engine::Rect& rect, engine::Camera* camera,
                              float widthRatio, float heightRatio) {
  // A destroyed camera is treated like a missing one and replaced by the UI camera.
  if (!camera || camera->IsDestroyed()) camera = LuaHelper::UICamera();
  if (!camera || camera->IsDestroyed())
    throw std::invalid_argument("CaptureScreenshot: no camera was given and there is no UI camera");
  // A 1920 x 1080 rectangle with both ratios 0.5 gives a 960 x 540 image. The products stay in
  // double until the range check has passed, because converting an out-of-range value to int is
  // undefined.
  const double fw = std::trunc(static_cast<double>(rect.width) * widthRatio);
  const double fh = std::trunc(static_cast<double>(rect.height) * heightRatio);
  const int maxSize = engine::SystemInfo::maxTextureSize();
  // Written as a negated "in range" test so that NaN, which fails every comparison, is refused as
  // well.
  if (!(fw >= 1 && fh >= 1 && fw <= maxSize && fh <= maxSize))
    throw std::invalid_argument("CaptureScreenshot: the image size " + std::to_string(fw) + " x " + std::to_string(fh) +
                                " is outside 1.." + std::to_string(maxSize));
  const int W = static_cast<int>(fw), H = static_cast<int>(fh);
  const std::string target = path.empty() ? DefaultScreenshotPath() : path;
  // The default path skips this check, since cutting the data path at "Android" can place it above
  // the permitted folders.
  if (!path.empty()) Confined("CaptureScreenshot", target, Access::Write);

  engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(W, H, 0, engine::RenderTextureFormat::ARGB32,
                                                                  engine::RenderTextureReadWrite::Default, 1);
  // The order matters: the camera must draw into the texture first, and the texture must be the
  // active one when ReadPixels copies from it.
  camera->set_targetTexture(rt);
  camera->Render();
  engine::RenderTexture::set_active(rt);
  auto* image = engine::Texture2D::Create(W, H, engine::TextureFormat::RGB24, false);
  // Only what was rendered is read: with a ratio below 1 the rectangle is cut to the render's size.
  const float rw = std::min(rect.width, static_cast<float>(W)), rh = std::min(rect.height, static_cast<float>(H));
  image->ReadPixels(engine::Rect(0, 0, std::max(0.0f, rw), std::max(0.0f, rh)), 0, 0);
  image->Apply();
  // Camera and active target let go of the texture before it is released, so neither still points
  // at it once it can be reused.
  camera->set_targetTexture(nullptr);
  engine::RenderTexture::set_active(nullptr);
  engine::RenderTexture::ReleaseTemporary(rt);
  const std::string png = image->EncodeToPNG();
  engine::Object::DestroyImmediate(image);

  engine::Debug::Log(target);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) FileError("CaptureScreenshot", target, std::error_code(errno, std::generic_category()));
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a full disk may show up only now; hence the second
  // check after it.
  out.close();
  if (!out) FileError("CaptureScreenshot", target, std::error_code(errno, std::generic_category()));
  return target;
}

// ---- files

std::string ConvertByteToBase64(std::string_view bytes) { return Base64::Encode(bytes); }

std::vector<std::string> DirectoryGetFiles(const std::string& directory) {
  Confined("DirectoryGetFiles", directory, Access::Read);
  std::error_code ec;
  fs::directory_iterator it(directory, ec);
  if (ec) FileError("DirectoryGetFiles", directory, ec);
  std::vector<std::string> files;
  // A failed increment turns the iterator into the end iterator and leaves the loop, which is why
  // the error code is tested again afterwards.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) FileError("DirectoryGetFiles", directory, ec);
    // A separate error code lets an entry whose type cannot be read be skipped without failing the
    // whole listing.
    std::error_code fileEc;
    if (it->is_regular_file(fileEc)) files.push_back((fs::path(directory) / it->path().filename()).string());
  }
  if (ec) FileError("DirectoryGetFiles", directory, ec);
  return files;
}

int CreateTimeValue(std::chrono::system_clock::time_point t) {
  const std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // The local offset, daylight saving included, is the one valid at that moment, not the one valid
  // now.
  localtime_r(&secs, &tm);
  // Seconds from 0001-01-01 to 1970-01-01, then the local clock's offset.
  const long long local = static_cast<long long>(secs) + 62135596800LL + tm.tm_gmtoff;
  // The full count does not fit 32 bits, so it wraps and may be negative. At UTC, second 0 gives
  // 2006054656, and second 1700000000 gives 3706054656, which is returned as -588912640.
  return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(local) & 0xFFFFFFFFull));
}

int FileGetCreateTime(const std::string& path) {
  Confined("FileGetCreateTime", path, Access::Read);
  return CreateTimeValue(CreationTime(path));
}

void DeleteFile(const std::string& path) {
  Confined("DeleteFile", path, Access::Write);
  std::error_code ec;
  // Looks at the entry itself without following a link, so a link to a directory is removed as a
  // link and not refused as a directory.
  const fs::file_status st = fs::symlink_status(path, ec);
  if (ec || !fs::exists(st)) return;
  if (fs::is_directory(st)) throw std::invalid_argument("DeleteFile: '" + path + "' is a directory");
  // remove returns false without an error when the file has vanished since the lookup; that counts
  // as success.
  if (!fs::remove(path, ec) && ec) FileError("DeleteFile", path, ec);
}

// ---- device

bool isDebugBuild() { return engine::Application::isDebugBuild(); }
bool OSTREL_EDITOR() { return false; }

void SetScreenOrientation(int orientation) {
  engine::Screen::set_orientation(static_cast<engine::ScreenOrientation>(orientation));
}

void OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime) {
  StandbyProtection* s = StandbyProtection::Instance();
  if (!s) throw std::invalid_argument("OpenStandbyProtection: there is no StandbyProtection component");
  s->OpenStandbyProtection(vaild, frame, brightness, maxTime);
}

}  // namespace Vorkelgame::LuaUtil
