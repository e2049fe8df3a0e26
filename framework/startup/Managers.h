#pragma once
// Every manager the start-up adds: the one header that knows them all, for the start-up alone (an area
// includes the managers it uses one by one).
#include "framework/animation/AnimationManager.h"
#include "framework/animation/SkeletonAnimManager.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/character/UCharacterManager.h"
#include "framework/input/InputManager.h"
#include "framework/lifecycle/OnApplicationManager.h"
#include "framework/loading/AppView.h"
#include "framework/lua/LuaManager.h"
#include "framework/network/NetWorkHttpManager.h"
#include "framework/panels/PanelManager.h"
#include "framework/resources/GameManager.h"
#include "framework/routines/InvokeManager.h"
#include "framework/scenes/LoadSceneManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/storage/DataManager.h"
#include "framework/threading/ThreadManager.h"
