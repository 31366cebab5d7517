/*
 * Loads the shader bundle's assets, hands the shaders to ShaderHelper, then warms variant
 * collections in time slices. Init does the loading and decides whether Update has work; Update
 * moves mCurrentIndex through the collections, and that index doubles as the reported progress.
 */
#include "launcher/WarmupShaders.h"

#include <chrono>

#include "content/AssetBundleManager.h"
#include "content/AssetBundleUnit.h"
#include "content/ShaderHelper.h"
#include "engine/core/Debug.h"
#include "engine/render/Shader.h"
#include "foundation/AppConst.h"
#include "launcher/LauncherMultiLanguage.h"

namespace Vorkelgame::Core::Launch::Runtime {

namespace {
// Real time one frame may spend warming collections.
constexpr double kFrameBudgetMs = 30.0;
}  // namespace

// The first non-empty text is kept, so a call made before Init fixes the LOAD_ASSETS wording even
// for a first run.
std::string WarmupShaders::Tips() const {
  if (mTip.empty()) mTip = LauncherMultiLanguage::Instance().GetText(m_First ? "LOAD_ASSETS_FIRST" : "LOAD_ASSETS");
  return mTip;
}

LauncherOperation WarmupShaders::Init(bool first) {
  if (mInit) return LauncherOperation::NextStep;
  // Set before the bundle lookup, so a run that finds no shader bundle is not retried by a later
  // Init.
  mInit = true;
  m_First = first;
  engine::Debug::Log("WarmupShaders");
  AssetBundleManager& registry = AssetBundleManager::Instance();
  const std::string shaderBundle = std::string(AppConst::ShaderBundleName) + AppConst::AssetBundleExtName;
  mShaderBundleUnit = registry.GetABUnitByBundleName(shaderBundle, true);
  if (!mShaderBundleUnit || !mShaderBundleUnit->Bundle()) return LauncherOperation::NextStep;
  mPosyProcessresourcesUnit = registry.GetABUnitByBundleName(PostProcessingBundle, true);
  mAllShaders.clear();
  for (engine::Object* o : mShaderBundleUnit->Bundle()->LoadAllAssets())
    if (auto* shader = dynamic_cast<engine::Shader*>(o)) mAllShaders.push_back(shader);
  // Sized after the cast has dropped non-shader assets, so it equals the number of AddShader
  // calls.
  ShaderHelper::Init(static_cast<int>(mAllShaders.size()));
  for (const auto& shader : mAllShaders) ShaderHelper::AddShader(shader.get());
  if (mAllSVC.empty()) return LauncherOperation::NextStep;
  return LauncherOperation::UpdateProgressUI;
}

LauncherOperation WarmupShaders::Update(int, float) {
  if (mCurrentIndex < 0) {  // four quiet frames first
    ++mCurrentIndex;
    return LauncherOperation::UpdateProgressUI;
  }
  const auto start = std::chrono::steady_clock::now();
  while (mCurrentIndex < static_cast<int>(mAllSVC.size())) {
    if (engine::ShaderVariantCollection* svc = mAllSVC[mCurrentIndex++].get()) svc->WarmUp();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    // Tested after each collection, so a frame can overrun: two of 20 ms each end it at 40 ms.
    if (spent.count() >= kFrameBudgetMs) break;
  }
  if (mCurrentIndex >= static_cast<int>(mAllSVC.size())) return LauncherOperation::NextStep;
  return LauncherOperation::UpdateProgressUI;
}

void WarmupShaders::FinishStep() {
  // Rewinds the countdown only; mInit stays true, so another Init still returns NextStep.
  mCurrentIndex = -4;
  m_First = false;
}

}  // namespace Vorkelgame::Core::Launch::Runtime
