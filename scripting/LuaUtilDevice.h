#pragma once
// Screenshot, file and device helpers of the script utility LuaUtil.
//
// Paths come from scripts, which are downloadable content: every path is confined to the
// application's own folders (persistent data, temporary cache, packaged and installation data for
// reading; persistent data and temporary cache for writing and deleting; the default screenshot
// file). A path outside them, and every file-system failure, throws (a script error).
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Camera;
}

namespace Vorkelgame::LuaUtil {

// Renders the camera once into a W x H image (W = trunc(rect.width x widthRatio), H likewise),
// reads the rect.width x rect.height lower-left part of the render (no more than was rendered),
// stores it as PNG (24-bit RGB) and returns the path written. An empty path means the default:
// DefaultScreenshotPath(). A null camera means the UI camera (LuaHelper::UICamera); without either
// the capture is a script error.
std::string CaptureScreenshot(const std::string& path, const engine::Rect& rect, engine::Camera* camera,
                              float widthRatio, float heightRatio);
// The persistent data path cut just before its first "Android" followed by "valcor.png" (the top of
// the shared storage on a device); persistent data path + "/valcor.png" when it holds no "Android".
std::string DefaultScreenshotPath();

// Standard Base64 of the bytes.
std::string ConvertByteToBase64(std::string_view bytes);
// Full paths of the files directly in the directory, in the order the file system lists them.
std::vector<std::string> DirectoryGetFiles(const std::string& directory);
// The file's creation time on the local clock as whole seconds since 0001-01-01, low 32 bits.
int FileGetCreateTime(const std::string& path);
// The same count for a point in time.
int CreateTimeValue(std::chrono::system_clock::time_point t);
// Deletes the file; nothing when there is none.
void DeleteFile(const std::string& path);

bool isDebugBuild();
bool OSTREL_EDITOR();
// 1 portrait, 2 portrait upside down, 3 landscape left; other values reach the engine unchanged.
void SetScreenOrientation(int orientation);
// Forwards to the idle power saving component (a script error when there is none).
void OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime);

}  // namespace Vorkelgame::LuaUtil
