/*
 * Looks up the host activity once on waking and keeps the result; the two message entry points
 * only log their text.
 */
#include "framework/device/AndroidPlugin.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Device.h"

namespace Corvane {

void AndroidPlugin::Awake() { m_androidObj = engine::Device::GetStaticObject(kPlayerClass, kActivityField); }

void AndroidPlugin::HostMethod1(std::string_view text) { spdlog::info("HostMethod1: {}", text); }

void AndroidPlugin::HostMethod2(std::string_view text) { spdlog::info("HostMethod2: {}", text); }

}  // namespace Corvane
