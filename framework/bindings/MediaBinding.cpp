/*
 * Builds the script classes for textures, atlases, audio and video by chaining registrations on
 * the given Lua state. BindMediaKinds is the way in: it gives the engine the component names
 * first, then runs the three binders in turn. Much of the work is plain forwarding to engine
 * members; a lambda stands where an optional argument needs a default, where pixels or rectangles
 * need converting, or where a shared pointer changes hands. Inside a binder, a class that others
 * extend or pass around is registered ahead of them.
 */
#include "framework/bindings/MediaBinding.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/bindings/ScriptArgs.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/AudioTypes.h"
#include "platform/engine/ComponentTypes.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/rendering/RenderTexture.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/engine/rendering/VideoClip.h"
#include "platform/engine/rendering/VideoPlayer.h"
#include "platform/lua/Class.h"
#include "platform/ui/RectTransform.h"

namespace Corvane {
namespace {

using ::lua::Class;
using ::lua::LuaState;

// Color32 comes first because the pixel methods of Texture2D trade in it, and Texture comes before
// Texture2D and RenderTexture because both name it as their base.
void BindTextures(LuaState& state) {
  using engine::Color32;
  using engine::Texture2D;
  Class<Color32>(state, "Color32")
      .Static("New",
              [](std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
                // The order is red, green, blue, alpha, so opaque red is New(255, 0, 0, 255).
                // Alpha is a plain argument with no default, unlike mipChain below.
                return Color32{r, g, b, a};
              })
      .Property("r", &Color32::r)
      .Property("g", &Color32::g)
      .Property("b", &Color32::b)
      .Property("a", &Color32::a);
  Class<engine::Texture>(state, "Texture")
      .Base<engine::Asset>()
      .Property("width", &engine::Texture::Width)
      .Property("height", &engine::Texture::Height);
  Class<Texture2D>(state, "Texture2D")
      .Base<engine::Texture>()
      // A size outside 1..16384 a side is the call's error.
      .Static("New",
              [](int width, int height, std::optional<bool> mipChain) {
                // An absent mipChain counts as true, so a script has to pass false to get a
                // texture without mipmaps.
                return std::make_shared<Texture2D>("Texture2D", width, height, mipChain.value_or(true));
              })
      .Property("mipChain", &Texture2D::HasMipmaps)
      .Method("GetPixel32", &Texture2D::GetPixel32)
      .Method("SetPixel32", &Texture2D::SetPixel32)
      .Method("GetPixels32", [](const Texture2D& t) { return t.GetPixels32(); })
      .Method("SetPixels32",
              [](Texture2D& t, const std::vector<Color32*>& pixels) {
                // The list arrives as pointers to the script's colour objects; binding::Values
                // turns it into the plain colours that SetPixels32 takes.
                return t.SetPixels32(binding::Values(pixels));
              })
      .Method("EncodeToPNG", &Texture2D::EncodeToPNG)
      .Method("LoadImage", &Texture2D::LoadImage)
      // Each texture's rectangle in the atlas, in texture coordinates.
      .Method("PackTextures", [](Texture2D& atlas, const std::vector<std::shared_ptr<Texture2D>>& textures,
                                 int padding, std::optional<int> maximumAtlasSize) {
        // The engine's rectangles are copied field by field into ui::Rect, in the order the packer
        // returned them. Nothing is scaled: a width of 0.5 stays 0.5 and is not turned into
        // pixels.
        std::vector<ui::Rect> rects;
        // Without an explicit limit the packer is given 2048 as the largest atlas size.
        for (const engine::Rect& r : atlas.PackTextures(textures, padding, maximumAtlasSize.value_or(2048)))
          rects.push_back({r.x, r.y, r.width, r.height});
        return rects;
      });
  using engine::RenderTexture;
  ::lua::RegisterEnum(state, "FilterMode", {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
  Class<RenderTexture>(state, "RenderTexture")
      .Base<engine::Texture>()
      .Static("New",
              [](int width, int height, std::optional<int> depth) {
                return std::make_shared<RenderTexture>("RenderTexture", width, height, depth.value_or(0));
              })
      .Static("GetTemporary",
              [](int width, int height, std::optional<int> depth) {
                // Same default depth as New, so GetTemporary(256, 256) and GetTemporary(256, 256,
                // 0) ask the engine for the same thing.
                return RenderTexture::GetTemporary(width, height, depth.value_or(0));
              })
      .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary)
      .Property("depth", &RenderTexture::Depth)
      .Property("filterMode", &RenderTexture::filterMode);
  Class<engine::SpriteAtlas>(state, "SpriteAtlas")
      .Base<engine::Asset>()
      .Property("spriteCount", &engine::SpriteAtlas::SpriteCount)
      .Method("GetSprite", &engine::SpriteAtlas::GetSprite)
      .Method("GetSprites", &engine::SpriteAtlas::GetSprites);
}

void BindAudio(LuaState& state) {
  using engine::AudioClip;
  // The engine's load states; a headless clip is loaded or unloaded.
  ::lua::RegisterEnum(state, "AudioDataLoadState", {{"Unloaded", 0}, {"Loaded", 2}});
  // loadState is worked out from IsDataLoaded at each read and not stored, so it follows
  // LoadAudioData and UnloadAudioData. It yields 2 or 0, the two values registered in the enum
  // above; keep both places in step.
  Class<AudioClip>(state, "AudioClip")
      .Base<engine::Asset>()
      .Property("length", &AudioClip::Length)
      .Property("frequency", &AudioClip::Frequency)
      .Property("channels", &AudioClip::Channels)
      .Property("samples", &AudioClip::Samples)
      .Property("loadState", [](const AudioClip& c) { return c.IsDataLoaded() ? 2 : 0; })
      .Method("LoadAudioData", &AudioClip::LoadAudioData)
      .Method("UnloadAudioData", &AudioClip::UnloadAudioData);
  using engine::AudioSource;
  // isPlaying and time are given no setter: scripts steer playback through Play and Stop. The clip
  // setter takes its shared pointer by value and moves it on, which spares a second change of the
  // reference count.
  Class<AudioSource>(state, "AudioSource")
      .Base<engine::Behaviour>()
      .Property("clip", &AudioSource::GetClip,
                [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.SetClip(std::move(c)); })
      .Property("volume", &AudioSource::GetVolume, &AudioSource::SetVolume)
      .Property("loop", &AudioSource::GetLoop, &AudioSource::SetLoop)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("time", &AudioSource::GetTime)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
  using engine::AudioListener;
  // Volume and pause sit on the class itself, so a script writes AudioListener.volume = 0.5
  // without holding a listener. The volume of an AudioSource, by contrast, belongs to one source.
  Class<AudioListener>(state, "AudioListener")
      .Base<engine::Behaviour>()
      .StaticProperty("volume", &AudioListener::Volume, &AudioListener::SetVolume)
      .StaticProperty("pause", &AudioListener::Paused, &AudioListener::SetPaused);
}

void BindVideo(LuaState& state) {
  using engine::VideoClip;
  Class<VideoClip>(state, "VideoClip")
      .Base<engine::Asset>()
      .Property("width", &VideoClip::Width)
      .Property("height", &VideoClip::Height)
      .Property("length", &VideoClip::Length);
  using engine::VideoPlayer;
  // The clip getter casts const away so that the pointer has the type the VideoClip class above is
  // registered for. The cast shares ownership with the player's pointer and copies no clip.
  Class<VideoPlayer>(state, "VideoPlayer")
      .Base<engine::Behaviour>()
      .Property(
          "clip", [](const VideoPlayer& p) { return std::const_pointer_cast<VideoClip>(p.Clip()); },
          [](VideoPlayer& p, std::shared_ptr<VideoClip> clip) { p.SetClip(std::move(clip)); })
      .Property("isLooping", &VideoPlayer::isLooping)
      .Property("isPlaying", &VideoPlayer::IsPlaying)
      .Property("time", &VideoPlayer::Time)
      .Property("texture", &VideoPlayer::Texture)
      .Method("Play", &VideoPlayer::Play)
      .Method("Pause", &VideoPlayer::Pause)
      .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace

void BindMediaKinds(LuaState& state) {
  // Scripts add these to objects by their type names.
  engine::RegisterAudioTypes();
  // The string equals the script class name given in BindVideo, so scripts use one name both for
  // adding the component and for its class.
  engine::ComponentTypes::Register<engine::VideoPlayer>("VideoPlayer");
  BindTextures(state);
  BindAudio(state);
  BindVideo(state);
}

}  // namespace Corvane
