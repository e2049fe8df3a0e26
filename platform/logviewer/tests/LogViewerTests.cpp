/*
 * Runs a viewer inside an engine and checks capture, visibility and detaching against spdlog's
 * default logger.
 */
#include "platform/logviewer/LogViewer.h"

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace logviewer {
namespace {

TEST(LogViewer, KeepsLinesWhileItExistsAndShowsOnRequest) {
  engine::Engine engine;
  spdlog::info("before the viewer");
  auto* viewer = engine::GameObject::Create("Console")->AddComponent<LogViewer>();
  // Counted with the capture already attached, which is why the last check expects one fewer.
  const std::size_t sinks = spdlog::default_logger()->sinks().size();
  spdlog::warn("seen {}", 1);
  spdlog::error("seen {}", 2);
  // The info line is absent because it was logged before the capture existed; the level appears as
  // spdlog's full name, "warning".
  EXPECT_EQ(viewer->Lines(), (std::vector<std::string>{"[warning] seen 1", "[error] seen 2"}));
  EXPECT_FALSE(viewer->IsShown());
  viewer->Show();
  EXPECT_TRUE(viewer->IsShown());
  viewer->Hide();
  EXPECT_FALSE(viewer->IsShown());
  engine::Object::Destroy(viewer);
  engine.Step(0.02f);
  EXPECT_EQ(spdlog::default_logger()->sinks().size(), sinks - 1) << "its capture leaves with it";
}

}  // namespace
}  // namespace logviewer
