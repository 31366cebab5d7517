/*
 * Brings the process to the state the later launcher steps build on, and takes down the
 * rebuildable part of it for a reboot. Init runs its phases in a fixed order: the loader is set up
 * before the UI root is loaded through it, and the platform services exist before the exception
 * hook that reports through them. Three members carry state between runs: mInit keeps the SDK
 * object single, mUIRoot keeps a living canvas from being loaded again, and mHookId keeps the log
 * listener single. ResetStep clears only mUIRoot of these, so the next Init reloads the canvas but
 * keeps the SDK object and the hook.
 */
#include "launcher/InitEnvironment.h"

#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "content/LoadIcon.h"
#include "content/MobileLoader.h"
#include "render/quality/QualityManager.h"
#include "engine/core/Debug.h"
#include "engine/render/Screen.h"
#include "engine/render/SystemInfo.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "foundation/CommTools.h"
#include "foundation/Config.h"
#include "foundation/PathHelper.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "launcher/VersionControl.h"
#include "net/HttpManager.h"
#include "platform/AndroidPlatform.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"
#include "platform/VexaManager.h"
#include "ui/screen/UISafeScreen.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace {

// Parentheses matter here: they select the (count, character) constructor and give 62 dashes,
// whereas braces would select the initializer list and give the two characters ">-".
const std::string kDashes(62, '-');

std::string Bool(bool v) { return v ? "True" : "False"; }

// The newline is part of the result because LogDeviceInfo joins lines without a separator: label
// "SystemInfo.maxTextureSize" with value "4096" becomes "SystemInfo.maxTextureSize : 4096\n".
std::string Line(const std::string& label, const std::string& value) { return label + " : " + value + "\n"; }

std::string DeviceTypeText(engine::DeviceType t) {
  switch (t) {
    case engine::DeviceType::Unknown: return "Unknown";
    case engine::DeviceType::Handheld: return "Handheld";
    case engine::DeviceType::Console: return "Console";
    case engine::DeviceType::Desktop: return "Desktop";
  }
  // Reached only by a value that matches none of the enumerators above; it is reported like
  // Unknown.
  return "Unknown";
}

}  // namespace

// Without this the listener would outlive the step and its id would be lost; a new step starts
// with mHookId 0, so it would add a second listener and each exception would be recorded twice.
InitEnvironment::~InitEnvironment() { UnregisterHook(); }

// The argument is ignored: whether something is built or kept is decided by mInit, mUIRoot,
// mHookId and the loader's own state. The answer is NextStep even when no UI root could be loaded,
// so that case does not hold up the launch.
LauncherOperation InitEnvironment::Init(bool) {
  LogDeviceInfo();
  InitSettings();
  InitVersion();
  InitLoader();
  InitLauncherTexts();
  InitUIRoot();
  // The SDK object is marked to survive scene changes and ResetStep does not destroy it, so
  // running this again after a reboot would create a second object with a second set of platform
  // components.
  if (!mInit) InitSDKEnvironment();
  // Registered on the first run and kept across reboots (ResetStep leaves it), so every uncaught
  // exception of the process is reported; at most one registration exists.
  RegisterHook();
  mInit = true;
  engine::Debug::Log("当前质量预设等级为 : " +
                     std::to_string(static_cast<int>(Quality::Runtime::QualityManager::Instance().PresetLevel())));
  return LauncherOperation::NextStep;
}

// Builds the list afresh on each call and needs no step instance. The fixed entries come first,
// then three tables whose length depends on the format lists of the engine; each element already
// ends in a newline.
std::vector<std::string> InitEnvironment::DeviceInfoLines() {
  using engine::SystemInfo;
  using engine::Application;
  std::vector<std::string> lines = {
      Line("Application.dataPath", Application::dataPath()),
      Line("Application.persistentDataPath", Application::persistentDataPath()),
      Line("Application.streamingAssetsPath", Application::streamingAssetsPath()),
      Line("Application.temporaryCachePath", Application::temporaryCachePath()),
      Line("PathHelper.StreamingPath", PathHelper::StreamingPath()),
      Line("PathHelper.DataPath", PathHelper::DataPath()),
      Line("SystemInfo.copyTextureSupport", std::to_string(SystemInfo::copyTextureSupport())),
      Line("SystemInfo.deviceModel", SystemInfo::deviceModel()),
      Line("SystemInfo.deviceName", SystemInfo::deviceName()),
      Line("SystemInfo.deviceType", DeviceTypeText(SystemInfo::deviceType())),
      Line("SystemInfo.deviceUniqueIdentifier", SystemInfo::deviceUniqueIdentifier()),
      Line("SystemInfo.graphicsDeviceID", std::to_string(SystemInfo::graphicsDeviceID())),
      Line("SystemInfo.graphicsDeviceName", SystemInfo::graphicsDeviceName()),
      Line("SystemInfo.graphicsDeviceType", SystemInfo::graphicsDeviceType()),
      Line("SystemInfo.graphicsDeviceVendor", SystemInfo::graphicsDeviceVendor()),
      Line("SystemInfo.graphicsDeviceVendorID", std::to_string(SystemInfo::graphicsDeviceVendorID())),
      Line("SystemInfo.graphicsDeviceVersion", SystemInfo::graphicsDeviceVersion()),
      Line("SystemInfo.graphicsMemorySize", std::to_string(SystemInfo::graphicsMemorySize())),
      Line("SystemInfo.graphicsMultiThreaded", Bool(SystemInfo::graphicsMultiThreaded())),
      Line("SystemInfo.graphicsShaderLevel", std::to_string(SystemInfo::graphicsShaderLevel())),
      Line("SystemInfo.graphicsUVStartsAtTop", Bool(SystemInfo::graphicsUVStartsAtTop())),
      Line("SystemInfo.maxCubemapSize", std::to_string(SystemInfo::maxCubemapSize())),
      Line("SystemInfo.maxTextureSize", std::to_string(SystemInfo::maxTextureSize())),
      Line("SystemInfo.npotSupport", std::to_string(SystemInfo::npotSupport())),
      Line("SystemInfo.operatingSystem", SystemInfo::operatingSystem()),
      Line("SystemInfo.operatingSystemFamily", SystemInfo::operatingSystemFamily()),
      Line("SystemInfo.processorCount", std::to_string(SystemInfo::processorCount())),
      Line("SystemInfo.processorFrequency", std::to_string(SystemInfo::processorFrequency())),
      Line("SystemInfo.processorType", SystemInfo::processorType()),
      Line("SystemInfo.supportedRenderTargetCount", std::to_string(SystemInfo::supportedRenderTargetCount())),
      Line("SystemInfo.supports2DArrayTextures", Bool(SystemInfo::supports2DArrayTextures())),
      Line("SystemInfo.supports3DRenderTextures", Bool(SystemInfo::supports3DRenderTextures())),
      Line("SystemInfo.supports3DTextures", Bool(SystemInfo::supports3DTextures())),
      Line("SystemInfo.supportsAccelerometer", Bool(SystemInfo::supportsAccelerometer())),
      Line("SystemInfo.supportsAsyncCompute", Bool(SystemInfo::supportsAsyncCompute())),
      Line("SystemInfo.supportsAudio", Bool(SystemInfo::supportsAudio())),
      Line("SystemInfo.supportsComputeShaders", Bool(SystemInfo::supportsComputeShaders())),
      Line("SystemInfo.supportsCubemapArrayTextures", Bool(SystemInfo::supportsCubemapArrayTextures())),
      Line("SystemInfo.supportsGPUFence", Bool(SystemInfo::supportsGPUFence())),
      Line("SystemInfo.supportsGyroscope", Bool(SystemInfo::supportsGyroscope())),
      Line("SystemInfo.supportsImageEffects", Bool(SystemInfo::supportsImageEffects())),
      Line("SystemInfo.supportsInstancing", Bool(SystemInfo::supportsInstancing())),
      Line("SystemInfo.supportsLocationService", Bool(SystemInfo::supportsLocationService())),
      Line("SystemInfo.supportsMotionVectors", Bool(SystemInfo::supportsMotionVectors())),
      Line("SystemInfo.supportsMultisampledTextures", Bool(SystemInfo::supportsMultisampledTextures())),
      Line("SystemInfo.supportsRawShadowDepthSampling", Bool(SystemInfo::supportsRawShadowDepthSampling())),
      Line("SystemInfo.supportsRenderToCubemap", Bool(SystemInfo::supportsRenderToCubemap())),
      Line("SystemInfo.supportsShadows", Bool(SystemInfo::supportsShadows())),
      Line("SystemInfo.supportsSparseTextures", Bool(SystemInfo::supportsSparseTextures())),
      Line("SystemInfo.supportsTextureWrapMirrorOnce", Bool(SystemInfo::supportsTextureWrapMirrorOnce())),
      Line("SystemInfo.supportsVibration", Bool(SystemInfo::supportsVibration())),
      Line("SystemInfo.systemMemorySize", std::to_string(SystemInfo::systemMemorySize())),
      Line("SystemInfo.usesReversedZBuffer", Bool(SystemInfo::usesReversedZBuffer())),
  };
  // Blending and plain support are walked in two passes, so the log shows two whole tables instead
  // of alternating lines.
  for (engine::RenderTextureFormat f : engine::AllRenderTextureFormats())
    lines.push_back("BlendingOnRenderTextureFormat " + engine::ToText(f) + " Support is : " +
                    Bool(engine::SupportsBlendingOnRenderTextureFormat(f)) + "\n");
  for (engine::RenderTextureFormat f : engine::AllRenderTextureFormats())
    lines.push_back("RenderTextureFormat " + engine::ToText(f) + " Support is : " +
                    Bool(engine::SupportsRenderTextureFormat(f)) + "\n");
  // Formats with a negative value are skipped before SupportsTextureFormat is asked about them; a
  // format with value 0 is still listed.
  for (engine::TextureFormat f : engine::AllTextureFormats())
    if (static_cast<int>(f) >= 0)
      lines.push_back("TextureFormat " + engine::ToText(f) + " Support is : " + Bool(engine::SupportsTextureFormat(f)) +
                      "\n");
  return lines;
}

// Packs the lines into larger log messages without splitting a line. The size is tested before a
// line is added, so a message can pass 500 bytes by up to one line: at 480 bytes a 60-byte line is
// still added, and the resulting 540 bytes are logged when the next line arrives.
void InitEnvironment::LogDeviceInfo() {
  engine::Debug::Log(kDashes);
  std::string text;
  for (const std::string& line : DeviceInfoLines()) {
    if (text.size() >= 500) {
      engine::Debug::Log(text);
      text.clear();
    }
    text += line;
  }
  // Logs the remainder. It holds at least the last line, because a flush inside the loop is always
  // followed by an append.
  engine::Debug::Log(text);
  engine::Debug::Log(kDashes);
}

void InitEnvironment::InitSettings() {
  engine::Debug::Log("Init Settings");
  engine::Screen::set_sleepTimeout(engine::SleepTimeout::NeverSleep);
  // The HTTP client (net/Http) already runs without the expect-100 handshake, with no-delay sockets
  // and without revocation-list checks, and the headless player never pauses in the background.
}

// Detection has to come first, since its answer is the argument that tells the version control
// whether this start follows a cover install.
void InitEnvironment::InitVersion() {
  const bool cover = CommTools::DetectCoverInstall();  // sets IsCoverInstall and logs "检测到覆盖安装！"
  Package::Runtime::VersionControl::Instance()->Initialize(cover);
}

// Handles three cases. With no loader the components are created on the launcher's object, which
// must therefore exist by now; with a loader whose reset flag is set only Initialize runs again,
// as its component is still there; any other loader is left alone.
void InitEnvironment::InitLoader() {
  engine::Debug::Log("Init Loader");
  GameLoader* loader = GameLoader::Instance();
  if (!loader) {
    engine::GameObject* host = Launcher::Instance()->gameObject();
    host->AddComponent<MobileLoader>()->Initialize();
    engine::Debug::Log("推荐质量等级 : " +
                       std::to_string(static_cast<int>(Quality::Runtime::QualityManager::Instance().RecommendLevel())));
    host->AddComponent<LoadIcon>();
    GameSceneManager::Instance().Init();
  } else if (loader->ResetFlag()) {
    loader->Initialize();
  }
}

void InitEnvironment::InitLauncherTexts() {
  engine::Debug::Log("Init LauncherMultiLanguage");
  LauncherMultiLanguage::Instance().Init();
}

// Safe-area fitting is set up on each call, even when the canvas is kept, because ResetStep resets
// it separately from the root.
void InitEnvironment::InitUIRoot() {
  UISafeScreen::Init();
  if (mUIRoot) return;
  engine::Debug::Log("Init UIRoot");
  GameLoader* loader = GameLoader::Instance();
  // The loader is looked up here and not passed in, as InitLoader may have created it a moment
  // ago. Without a loader the result is null and the method ends in the branch without a root.
  engine::Object* loaded = loader ? loader->LoadAssetSync(UIRootPath, AssetType::Any(), true) : nullptr;
  auto* root = dynamic_cast<engine::GameObject*>(loaded);
  // The cast gives null both for a failed load and for an asset that is not a GameObject. Only the
  // second case leaves something to give back, and a non-null `loaded` implies that `loader` is
  // non-null too.
  if (!root) {
    // Without a UI root the launcher runs without panels.
    if (loaded) loader->UnLoadGameObject(loaded);
    return;
  }
  mUIRoot = root;
  // Detached first, so the canvas has no parent when it is placed at height 100 and marked to
  // survive scene changes; the panel manager receives it only after that.
  root->transform()->SetParent(nullptr);
  root->transform()->set_position(engine::Vector3(0, 100, 0));
  engine::GameObject::DontDestroyOnLoad(root);
  UiManager::Instance().Init(root);
}

// Creates one persistent object that carries the platform services. The configured SDK type must
// equal "channel" exactly to get the account SDK components; any other value, an empty one
// included, leaves them out.
void InitEnvironment::InitSDKEnvironment() {
  engine::Debug::Log("Init SDK Environment");
  engine::GameObject* sdk = engine::GameObject::Create(SDKObjectName);
  engine::GameObject::DontDestroyOnLoad(sdk);
  sdk->AddComponent<HttpManager>();
  sdk->AddComponent<VexaManager>();
  auto* relay = sdk->AddComponent<PlatformHelper>();
  const bool channel = Config::Instance().SDKType() == "channel";
  sdk->AddComponent<AndroidPlatform>();
  if (channel) {
    auto* facade = sdk->AddComponent<SDKHelper>();
    sdk->AddComponent<AndroidSDK>();
    facade->sdkType = "android";
    facade->SetGroupId(Config::Instance().GroupId());
  }
  // InitSDK::Init reads this Channel flag in a later step: when it is false that step does not
  // wait for an account SDK, which matches the missing SDKHelper component here.
  relay->type = "android";
  relay->Channel = channel;
  CDKeySDKImpl::Instance()->Init(true);
  engine::Debug::Log("Platform : android ------ Channel : " + Bool(channel));
}

// Static, so it can be registered as a plain function with no step pointer to keep alive. Message
// "E" with stack "at f" is recorded as "Exception_log=E\r\nat f".
void InitEnvironment::handleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
  if (type != engine::LogType::Exception) return;
  RecordPointManager::Instance().RecordPoinWithLocal("Game_Ostrel_Error",
                                                     "Exception_log=" + message + "\r\n" + stackTrace);
}

// The id doubles as the registered flag, so the call made by Init after a reboot returns at once.
void InitEnvironment::RegisterHook() {
  if (mHookId != 0) return;
  mHookId = engine::Debug::AddMessageListener(&InitEnvironment::handleLog);
}

void InitEnvironment::UnregisterHook() {
  if (mHookId == 0) return;
  engine::Debug::RemoveListener(mHookId);
  // Back to 0, so a repeated call does nothing and RegisterHook can register again.
  mHookId = 0;
}

// The order runs from user to provider: the panel manager lets go of the root, the root is
// unloaded while the loader still has its state, and only then is the loader reset. mInit is left
// as it is, which keeps the SDK object.
void InitEnvironment::ResetStep() {
  UiManager::Instance().Reset();
  if (engine::GameObject* root = mUIRoot.get()) {
    // The canvas goes back through the loader that produced it; direct destruction is only for the
    // case where no loader exists any more.
    if (GameLoader* loader = GameLoader::Instance()) loader->UnLoadGameObject(root);
    else engine::Object::Destroy(root);
  }
  // Needed for the next Init, since InitUIRoot returns early while this reference is set.
  mUIRoot.reset();
  UISafeScreen::Reset();
  if (GameLoader* loader = GameLoader::Instance()) loader->Reset();
  Quality::Runtime::QualityManager::Instance().Reset();
  // The exception hook stays registered across the reboot (see Init). The engine layer keeps no
  // post-processing resource cache, so there is nothing of it to release.
}

}  // namespace Vorkelgame::Core::Launch::Runtime
