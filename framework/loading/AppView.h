#pragma once
// The start-up loading view: shows the start loading panel, turns the resource phase's facade
// messages into texts and a progress bar, forwards group-download progress to the script panel
// "DownLoadPanel", and when the resources are ready loads "MainGame" and the saved court scene,
// then starts the scripts. A panel template that is missing (or lacks children) only costs the
// display; the scene loads and the script start happen all the same. Main thread.
#include <string>
#include <vector>

#include "framework/facade/Base.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class AppView : public View {
 public:
  static constexpr int kUILayer = 5;  // the layer named "UI"

  // "UpdateDownload", "UpdateDownloadGroup" and "UpdateDoneGroup" come from scripts only.
  static const std::vector<std::string>& MessageList();
  // bytes / 1024 with two decimals and `smallUnit`, or / 1024 / 1024 with `bigUnit` above 1024 KB.
  [[nodiscard]] static std::string TransferSizeReplace(double bytes, const char* bigUnit, const char* smallUnit);

  void Awake() override;
  void OnDestroy() override;
  void OnMessage(const IMessage& message) override;

  void UpdateMessage(const std::string& text);
  void UpdateExtract(const std::string& text);
  void UpdateDownload(const std::string& text);
  void UpdateProgress(const std::string& text, double currSize, double totalSize, double speed, int state);
  void SetLoadProgress(float progress);
  void ChangeTxt_Show(bool isCheck);

  [[nodiscard]] const std::string& Message() const noexcept { return message; }
  [[nodiscard]] engine::GameObject* LoadingFrame() const noexcept { return m_LoadingFrame.Get(); }

 private:
  void BuildPanel();
  // True (and restarts the window) when a second of real time has passed since the last display.
  bool Throttle();
  void SetProgress(const std::string& text, double currSize, double totalSize);

  std::string message;
  engine::Ref<ui::Text> Txt_Show;
  engine::Ref<ui::Text> Txt_Schedule;
  engine::Ref<ui::Image> Img_Schedule;
  engine::Ref<ui::Image> Img_ScheduleBG;
  engine::Ref<ui::Button> m_Console;
  engine::Ref<engine::GameObject> m_LoadingFrame;
  // The first display is never held back.
  double lastFixtime = -1.0e9;
  double lastSize = 0.0;
};

}  // namespace Corvane
