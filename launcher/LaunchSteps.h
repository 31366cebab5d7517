#pragma once
// The eight steps of the launcher, in the order the launcher runs them.
#include "launcher/InitEnvironment.h"
#include "launcher/OpenUI.h"
#include "launcher/DeleteObsoleteAsset.h"
#include "launcher/GameCheckNet.h"
#include "launcher/InitSDK.h"
#include "launcher/DownloadAssets.h"
#include "launcher/WarmupShaders.h"
#include "launcher/GameStart.h"
