#pragma once
// Plays a built-in video clip ("Video/" + name) with the video player on the same object and shows
// its frames in the raw image on the same object (each frame update, while it plays). The first
// clip loaded stays: later names are not used. Main thread only.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/VideoPlayer.h"
#include "platform/ui/RawImage.h"

namespace Lobby {

class UIVideoImage : public engine::Behaviour {
 public:
  engine::Ref<engine::VideoPlayer> m_VideoPlayer;
  engine::Ref<ui::RawImage> m_RawImg;
  bool m_IsPlay = false;
  std::shared_ptr<const engine::VideoClip> m_Clip;

  // Loads the clip on the first call (a missing clip, player or image is logged) and plays it.
  void LoadVideo(const std::string& name);
  void SetPlay();
  void CloseOpen();

 protected:
  void Update() override;

 private:
  // Finds the player and the image when they are not set; false (logged) when either is missing.
  bool FindParts();
};

}  // namespace Lobby
