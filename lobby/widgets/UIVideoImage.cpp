/*
 * LoadVideo finds the two components, loads the clip once and starts the player; Update then hands
 * the player's texture to the raw image while it plays.
 */
#include "lobby/widgets/UIVideoImage.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Lobby {

bool UIVideoImage::FindParts() {
  if (!m_VideoPlayer) m_VideoPlayer = GetComponent<engine::VideoPlayer>();
  if (!m_RawImg) m_RawImg = GetComponent<ui::RawImage>();
  if (m_VideoPlayer && m_RawImg) return true;
  spdlog::error("UIVideoImage on {}: needs a video player and a raw image", GetGameObject()->GetName());
  return false;
}

void UIVideoImage::LoadVideo(const std::string& name) {
  if (!FindParts()) return;
  // A failed load leaves m_Clip empty, so the next call tries again with its own name; after a
  // success only Play is repeated.
  if (!m_Clip) {
    m_Clip = engine::Resources::Load<engine::VideoClip>("Video/" + name);
    if (!m_Clip) {
      spdlog::error("UIVideoImage on {}: no video clip \"Video/{}\"", GetGameObject()->GetName(), name);
      return;
    }
    m_VideoPlayer->SetClip(m_Clip);
  }
  m_VideoPlayer->Play();
}

void UIVideoImage::SetPlay() {
  if (m_VideoPlayer) m_VideoPlayer->Play();
}

void UIVideoImage::CloseOpen() {
  if (m_VideoPlayer) m_VideoPlayer->Stop();
}

void UIVideoImage::Update() {
  // Until the player has a texture, the image keeps what it showed before.
  if (m_VideoPlayer && m_RawImg && m_VideoPlayer->IsPlaying() && m_VideoPlayer->Texture())
    m_RawImg->SetTexture(m_VideoPlayer->Texture());
}

}  // namespace Lobby
