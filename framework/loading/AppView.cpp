/*
 * Turns facade messages into loading texts, a fill bar and script calls, and starts the first
 * scenes. Awake subscribes to the message list and builds the panel; OnMessage then picks a
 * handler by message name and unpacks the body. The ready text is the trigger that loads the
 * scenes one after the other and finally initialises the game manager. Resource updates and group
 * downloads share one time window through Throttle, so a display of either holds back the other.
 * Widgets are held by Ref and tested before use, which lets messages be handled without a panel.
 */
#include "framework/loading/AppView.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "framework/assets/AssetBundleManager.h"
#include "framework/config/AppConst.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/resources/GameManager.h"
#include "framework/scenes/LoadSceneManager.h"
#include "framework/storage/DataManager.h"
#include "framework/util/NumberText.h"
#include "framework/util/Util.h"
#include "net/NotiConst.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace Corvane {

namespace {

// UpdateMessage compares the incoming text with this one to start the scene load, so it must equal
// the sender's text exactly.
constexpr const char* kReady = "等待进入游戏中...";

// Gives null when the root, the path or the component is missing, so BuildPanel can store the
// result unchecked.
template <class T>
T* ChildComponent(engine::GameObject* root, std::string_view path) {
  if (root == nullptr) return nullptr;
  engine::Transform* child = root->GetTransform()->Find(path);
  return child != nullptr ? child->GetGameObject()->GetComponent<T>() : nullptr;
}

// Accepts a number or a text holding one; a missing key, an unparsable text or another type counts
// as 0.
double Number(const ProgressBody& body, const char* key) {
  const auto it = body.find(key);
  if (it == body.end()) return 0.0;
  if (const double* number = std::get_if<double>(&it->second)) return *number;
  if (const std::string* text = std::get_if<std::string>(&it->second)) return ParseNumber<double>(*text).ValueOr(0.0);
  return 0.0;
}

// currSize / totalSize, 0 for an empty total (never a division by zero or NaN).
double Fraction(double currSize, double totalSize) {
  // The negated test also turns away a NaN total, which totalSize <= 0.0 would let through.
  if (!(totalSize > 0.0) || !std::isfinite(currSize)) return 0.0;
  // 50 of 200 gives 0.25; an overshoot such as 150 of 100 is held at 1.
  return std::clamp(currSize / totalSize, 0.0, 1.0);
}

}  // namespace

const std::vector<std::string>& AppView::MessageList() {
  static const std::vector<std::string> names = {
      std::string(NotiConst::Check_MESSAGE),  std::string(NotiConst::UPDATE_MESSAGE),
      std::string(NotiConst::UPDATE_EXTRACT), std::string(NotiConst::UPDATE_DOWNLOAD),
      std::string(NotiConst::UPDATE_PROGRESS), std::string(NotiConst::UPDATE_DOWNLOAD_GROUP),
      std::string(NotiConst::UPDATE_DONE_GROUP)};
  return names;
}

std::string AppView::TransferSizeReplace(double bytes, const char* bigUnit, const char* smallUnit) {
  // 1536 bytes give 1.50 in the small unit and 3145728 give 3.00 in the big one; exactly 1048576
  // is not above the limit and still shows as 1024.00 small.
  const double k = bytes / 1024.0;
  if (k > 1024.0) return fmt::format("{:.2f}{}", k / 1024.0, bigUnit);
  return fmt::format("{:.2f}{}", k, smallUnit);
}

void AppView::Awake() {
  RemoveMessage(this, MessageList());
  RegisterMessage(this, MessageList());
  // The view has to outlive the scene changes it starts, since it goes on showing their progress.
  engine::Object::DontDestroyOnLoad(GetGameObject());
  BuildPanel();
}

void AppView::BuildPanel() {
  AssetBundleManager* assets = GetAssetBundleMgr();
  if (assets == nullptr) {
    spdlog::error("AppView: no AssetBundleManager, no loading panel");
    return;
  }
  std::shared_ptr<engine::Prefab> panel;
  // A bundle file on disk wins over the template from Load. With the error_code overload a failed
  // check counts as an absent file instead of throwing.
  if (std::error_code ec; std::filesystem::exists(AppConst::bundlePath() + "/startloading/startloadingpanel.assetbundle", ec))
    panel = assets->LoadAsset<engine::Prefab>(AppConst::bundlePath() + "/startloading/startloadingpanel" + AppConst::ExtName);
  else
    panel = assets->Load<engine::Prefab>("UI/StartLoadingPanel");
  if (!panel) {
    spdlog::error("AppView: the loading panel template is missing");
    return;
  }
  engine::GameObject* canvas = engine::GameObject::Find("NormalLayerCanvas");
  // Without the canvas the panel is still created, just with no parent.
  engine::GameObject* frame = panel->Instantiate(canvas != nullptr ? canvas->GetTransform() : nullptr);
  frame->SetName("StartLoadingPanel");
  frame->SetLayer(kUILayer);
  frame->GetTransform()->SetLocalScale(engine::Vector3::One());
  frame->GetTransform()->SetLocalPosition(engine::Vector3{});
  m_LoadingFrame = frame;
  Txt_Show = ChildComponent<ui::Text>(frame, "m_Text/Txt_Show");
  Txt_Schedule = ChildComponent<ui::Text>(frame, "m_Text/Txt_Schedule");
  Img_Schedule = ChildComponent<ui::Image>(frame, "Img_Schedule");
  Img_ScheduleBG = ChildComponent<ui::Image>(frame, "Img_ScheduleBG");
  m_Console = ChildComponent<ui::Button>(frame, "Console_Button");
  if (Txt_Show) Txt_Show->SetText("");
  if (Txt_Schedule) Txt_Schedule->SetText("");
  if (Img_Schedule) Img_Schedule->SetFillAmount(0.0f);
  if (ui::Button* console = m_Console.Get()) {
    // The instance is looked up on each click, so the button does nothing until a GameManager
    // exists.
    console->onClick.AddListener([] {
      if (GameManager::instance != nullptr) GameManager::instance->CallDoShow(true);
    });
  }
}

void AppView::OnDestroy() {
  // The panel is parented to the canvas, not to this view, so it is destroyed explicitly.
  if (engine::GameObject* frame = m_LoadingFrame.Get()) engine::Object::Destroy(frame);
  m_LoadingFrame = {};
  Txt_Show = {};
  Txt_Schedule = {};
  Img_Schedule = {};
  Img_ScheduleBG = {};
  m_Console = {};
}

void AppView::OnMessage(const IMessage& note) {
  const std::string& name = note.Name();
  const std::any& body = note.Body();
  // The pointer form of any_cast yields null for a body of another type, which then reads as an
  // empty text instead of throwing.
  const auto text = [&body] {
    const auto* value = std::any_cast<std::string>(&body);
    return value != nullptr ? *value : std::string();
  };
  if (name == NotiConst::UPDATE_MESSAGE) {
    UpdateMessage(text());
  } else if (name == NotiConst::UPDATE_EXTRACT) {
    UpdateExtract(text());
  } else if (name == NotiConst::UPDATE_DOWNLOAD) {
    UpdateDownload(text());
  } else if (name == NotiConst::Check_MESSAGE) {
    const auto* isCheck = std::any_cast<bool>(&body);
    // The map declared in this condition stays in scope for the branches after it; a body that is
    // not a ProgressBody leaves it null and skips both progress branches.
    ChangeTxt_Show(isCheck != nullptr && *isCheck);
  } else if (const auto* map = std::any_cast<ProgressBody>(&body); map != nullptr && name == NotiConst::UPDATE_PROGRESS) {
    const auto message = map->find("message");
    const std::string* label = message != map->end() ? std::get_if<std::string>(&message->second) : nullptr;
    UpdateProgress(label != nullptr ? *label : std::string(), Number(*map, "currSize"), Number(*map, "totalSize"),
                   Number(*map, "speed"), static_cast<int>(Number(*map, "State")));
  } else if (map != nullptr && name == NotiConst::UPDATE_DOWNLOAD_GROUP) {
    const double currSize = Number(*map, "currSize");
    const double totalSize = Number(*map, "totalSize");
    const double p = Fraction(currSize, totalSize);
    // Rounding up shows 1% as soon as anything has arrived: 1 of 1000 bytes is 0.1, shown as 1.
    const std::string line = fmt::format("{}%   {}/{}", static_cast<int>(std::ceil(p * 100.0)),
                                         TransferSizeReplace(currSize, "Mb", "Kb"), TransferSizeReplace(totalSize, "Mb", "Kb"));
    if (Throttle()) {
      const ::lua::LuaValue args[] = {"download", "下载资源", TransferSizeReplace(Number(*map, "speed"), "Mb/s", "Kb/s"),
                                      static_cast<float>(p), line};
      (void)Util::CallMethod("DownLoadPanel", "UpdateMessage", args);
    }
  } else if (name == NotiConst::UPDATE_DONE_GROUP) {
    const ::lua::LuaValue args[] = {"done", "下载完成"};
    (void)Util::CallMethod("DownLoadPanel", "UpdateMessage", args);
  }
}

void AppView::UpdateMessage(const std::string& text) {
  message = text;
  if (Txt_Show) Txt_Show->SetText(text);
  if (text == kReady) {
    if (Txt_Schedule) Txt_Schedule->SetText("");
    std::string scene = GetDataMgr() != nullptr ? GetDataMgr()->GetStrData("SceneName", false) : std::string();
    if (scene.empty()) scene = "Court01_CD";
    if (LoadSceneManager* scenes = GetLoadSceneManager()) {
      // The order matters: the saved scene is requested from the callback of "MainGame", and
      // OnInitialize runs from the callback of that second load. The name is captured by copy
      // because the local may be gone by then.
      scenes->LoadSceneAsync(
          "MainGame",
          [scenes, scene] {
            scenes->LoadSceneAsyncOnCall(scene, [] {
              if (GameManager::instance != nullptr) GameManager::instance->OnInitialize();
            });
          },
          [view = engine::Ref<AppView>(this)](float progress) {
            // Progress may arrive after the view is destroyed, hence the Ref instead of a raw
            // this.
            if (AppView* self = view.Get()) self->SetLoadProgress(progress);
          });
    } else {
      spdlog::error("AppView: no LoadSceneManager, the start scenes cannot load");
    }
  }
  // Both texts bring back the bar that ChangeTxt_Show(true) hides.
  if (text == kReady || text == "检查资源...") {
    if (Img_Schedule) Img_Schedule->GetGameObject()->SetActive(true);
    if (Img_ScheduleBG) Img_ScheduleBG->GetGameObject()->SetActive(true);
  }
}

void AppView::UpdateExtract(const std::string& text) {
  message = text;
  if (!Txt_Schedule) return;
  Txt_Schedule->SetText(text);
  const auto slash = text.find('/');
  // Only a text with exactly one slash moves the bar: "3/12" fills it to 0.25, while "1/2/3" is
  // shown as text alone.
  if (slash == std::string::npos || text.find('/', slash + 1) != std::string::npos) return;
  const auto a = ParseNumber<float>(std::string_view(text).substr(0, slash));
  const auto b = ParseNumber<float>(std::string_view(text).substr(slash + 1));
  // A zero total leaves the bar as it was, where Fraction alone would set it back to 0.
  if (a && b && b.Value() > 0.0f && Img_Schedule)
    Img_Schedule->SetFillAmount(static_cast<float>(Fraction(a.Value(), b.Value())));
}

void AppView::UpdateDownload(const std::string& text) {
  message = text;
  spdlog::info("{}", text);
}

void AppView::SetLoadProgress(float progress) {
  if (Img_Schedule) Img_Schedule->SetFillAmount(progress);
}

void AppView::ChangeTxt_Show(bool isCheck) {
  if (Txt_Show) {
    Txt_Show->SetAlignment(ui::TextAnchor::MiddleLeft);
    // The cast gives null for a plain transform, in which case only the alignment changes.
    if (auto* rect = dynamic_cast<ui::RectTransform*>(Txt_Show->GetTransform())) rect->SetAnchoredPosition({-512, -341});
  }
  if (Img_Schedule) Img_Schedule->GetGameObject()->SetActive(!isCheck);
  if (Img_ScheduleBG) Img_ScheduleBG->GetGameObject()->SetActive(!isCheck);
}

bool AppView::Throttle() {
  const double now = engine::Time::RealtimeSinceStartup();
  // A refused call leaves lastFixtime alone, so the window runs from the last granted one: after a
  // grant at 10.0, a call at 10.9 is refused and one at 11.0 passes.
  if (now - lastFixtime < 1.0) return false;
  lastFixtime = now;
  return true;
}

void AppView::UpdateProgress(const std::string& text, double currSize, double totalSize, double /*speed*/, int state) {
  // The finished state bypasses Throttle, so it appears at once even right after another display.
  // States other than these two change nothing.
  if (state == static_cast<int>(UpdateState::Finished)) {
    if (!Txt_Show || !Txt_Schedule || !Img_Schedule) return;
    Txt_Show->SetText("更新完成");
    const std::string total = TransferSizeReplace(totalSize, "Mb", "Kb");
    Txt_Schedule->SetText(fmt::format("100%   {}/{}", total, total));
    Img_Schedule->SetFillAmount(1.0f);
  } else if (state == static_cast<int>(UpdateState::Normal) && Throttle()) {
    SetProgress(text, currSize, totalSize);
  }
}

void AppView::SetProgress(const std::string& text, double currSize, double totalSize) {
  if (!Txt_Show || !Txt_Schedule || !Img_Schedule) return;
  // The rate comes from the bytes gained since the last display: going from 1048576 to 3145728
  // shows 2.00Mb/s.
  Txt_Show->SetText(text + " " + TransferSizeReplace(currSize - lastSize, "Mb/s", "Kb/s"));
  const double p = Fraction(currSize, totalSize);
  Img_Schedule->SetFillAmount(static_cast<float>(p));
  Txt_Schedule->SetText(fmt::format("{}%   {}/{}", static_cast<int>(std::ceil(p * 100.0)),
                                    TransferSizeReplace(currSize, "Mb", "Kb"), TransferSizeReplace(totalSize, "Mb", "Kb")));
  // Stored last, because the rate text above needs the previous size.
  lastSize = currSize;
}

}  // namespace Corvane
