// The engine's media, physics and services and the class library's types driven from scripts alone:
// the clock and its scale, input, screen and settings; audio sources under the listener; textures
// and their PNG files, atlases, video; rigid bodies, colliders and raycasts; web requests over real
// HTTP on loopback; dates, lists, dictionaries and strings.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "framework/tests/ScriptUiFixture.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Input.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/rendering/VideoClip.h"

namespace Corvane {
namespace {

// Globals set by one Run stay visible to the next within a test, which is why chunks leave off
// `local` on values a later chunk needs. A chunk that raises comes back as text starting with
// "error: ", and one that returns nothing as an empty string.
class EngineServicesScript : public testing_support::ScriptUiFixture {
 protected:
  // Puts an object made in C++ into a script global, for the clips and the atlas that these tests
  // build on the C++ side.
  template <class T>
  static void Share(const char* name, std::shared_ptr<T> value) {
    LuaManager::lua->Globals().Set(name, value);
  }
  // Four of these frames make one second, and 0.25 is exact in binary, so summed times can be
  // compared as short text such as "0.5".
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.25f);
  }
};

TEST_F(EngineServicesScript, TheClockItsScaleAndTheSettingsFollowTheScript) {
  // This frame runs at full scale and adds 0.1 s to Time.time before the script slows the clock.
  engine.Step(0.1f);
  EXPECT_EQ(Run("Time.timeScale = 0.5 return Time.timeScale"), "0.5");
  engine.Step(0.1f);
  // The second frame ran at half speed: its delta is 0.1 * 0.5 = 0.050 and the total 0.1 + 0.05 =
  // 0.150, while the unscaled delta stays 0.100.
  EXPECT_EQ(
      Run("return string.format('%.3f %.3f %.3f %d', Time.deltaTime, Time.unscaledDeltaTime, Time.time, "
          "Time.frameCount)"),
      "0.050 0.100 0.150 2");
  // A negative scale is held at 0 instead of being refused, so -2 reads back as 0.
  EXPECT_EQ(Run("Time.timeScale = -2 Time.fixedDeltaTime = 0.01 "
                "return string.format('%g %.3f', Time.timeScale, Time.fixedDeltaTime)"),
            "0 0.010");
  engine.Step(0.1f);
  EXPECT_EQ(Run("return string.format('%.3f', Time.time)"), "0.150");  // held at scale 0
  // A value of the wrong type raises an error that names the property as if it were a function
  // called with one argument.
  EXPECT_NE(Run("Time.timeScale = 'fast'")
                .find("bad argument #1 to 'Time.timeScale' (number expected, got string)"),
            std::string::npos);

  // The chunk sets the size, frame rate and fog and reads them back through the same properties.
  // The platform and the orientation it only reads, so those two parts check what the engine
  // reports by itself.
  EXPECT_EQ(Run(R"(
    Screen.SetResolution(1280, 720) Application.targetFrameRate = 45
    RenderSettings.fog = true RenderSettings.fogColor = Color.New(1, 0, 0, 1)
    return Screen.width .. 'x' .. Screen.height .. ' ' .. Application.targetFrameRate .. ' ' ..
           tostring(RenderSettings.fog) .. ' ' .. RenderSettings.fogColor.r .. ' ' ..
           tostring(Application.platform == RuntimePlatform.LinuxPlayer) .. ' ' .. Screen.orientation)"),
            "1280x720 45 true 1 true 3");
}

TEST_F(EngineServicesScript, KeysAndTouchesReadAsTheFrameSawThem) {
  // The presses and the touch are fed in before the step, so they belong to the frame that the
  // script then looks at.
  engine.GetInput().PressKey(engine::KeyCode::Space);
  engine.GetInput().PressKey(engine::KeyCode::D);
  engine.GetInput().TouchDown(3, {100, 200});
  engine.Step(0.02f);
  // GetTouch takes a position in the list of touches, here 0, while fingerId is the number given
  // to TouchDown, here 3. Holding D moves the Horizontal axis to 1.
  EXPECT_EQ(Run("local t = Input.GetTouch(0) return tostring(Input.GetKeyDown(KeyCode.Space)) .. ' ' .. "
                "Input.GetAxis('Horizontal') .. ' ' .. Input.touchCount .. ' ' .. t.fingerId .. ' ' .. "
                "t.position.y .. "
                "' ' .. tostring(t.phase == TouchPhase.Began)"),
            "true 1 1 3 200 true");
  // Nothing new arrives in this frame: Space is still held but no longer counts as just pressed,
  // and the touch leaves the Began phase.
  engine.Step(0.02f);
  EXPECT_EQ(Run("return tostring(Input.GetKeyDown(KeyCode.Space)) .. ' ' .. "
                "tostring(Input.GetKey(KeyCode.Space)) .. "
                "' ' .. tostring(Input.GetKey(KeyCode.Z)) .. ' ' .. Input.GetTouch(0).phase"),
            "false true false 2");
  EXPECT_EQ(Run("return Input.GetAxis('Sideways')"), "0");  // logged, no axis of that name
}

TEST_F(EngineServicesScript, AnAudioSourcePlaysItsClipAndTheListenerPausesIt) {
  // `source` is a global on purpose: the later chunks of this test go on using the same component.
  Run("source = GameObject.New('Speaker'):AddComponent('AudioSource')");
  Share("whistle", std::make_shared<engine::AudioClip>("whistle", 8000, 2, 8000));  // 1 s
  // loadState is saved before Play because playing loads the data again: it reads 0 after the
  // unload and 2 afterwards. The volume of 3 is cut to the upper limit of 1.
  EXPECT_EQ(Run("whistle:UnloadAudioData() local before = whistle.loadState "
                "source.clip = whistle source.volume = 3 source:Play() "
                "return before .. ' ' .. whistle.loadState .. ' ' .. source.volume .. ' ' .. "
                "whistle.channels .. ' ' .. "
                "tostring(source.isPlaying)"),
            "0 2 1 2 true");
  // Two frames of 0.25 s bring the play position to 0.5 s.
  Frames(2);
  EXPECT_EQ(Run("AudioListener.pause = true return source.time"), "0.5");
  // These two frames pass while the listener is paused, so the position must still be 0.5 when the
  // pause ends.
  Frames(2);
  EXPECT_EQ(Run("AudioListener.pause = false AudioListener.volume = 0.25 return source.time .. ' ' .. "
                "AudioListener.volume"),
            "0.5 0.25");
  // 0.5 s plus two more frames reaches the end of the one-second clip. A source that does not loop
  // stops there by itself but keeps its clip.
  Frames(2);
  EXPECT_EQ(Run("return tostring(source.isPlaying) .. ' ' .. tostring(source.clip == whistle)"),
            "false true");
  EXPECT_EQ(Run("source.loop = true source:Play()"), "");
  // Five frames are 1.25 s, which wraps round the one-second clip once and leaves the position at
  // 0.25.
  Frames(5);
  EXPECT_EQ(Run("return tostring(source.isPlaying) .. ' ' .. source.time"), "true 0.25");
}

TEST_F(EngineServicesScript, TexturesKeepPixelsThroughPngAndPackIntoAnAtlas) {
  // The copy starts as 1x1 and takes its size from the PNG, so it ends with 2 * 3 = 6 pixels, and
  // pixel (1, 2) is the far corner, which would show swapped axes. Arguments are evaluated from
  // left to right, so the size and pixels are read before the load that is meant to fail. That
  // load returns false instead of raising, and PackTextures gives one rectangle for each of its
  // two inputs.
  EXPECT_EQ(Run(R"(
    local t = Texture2D.New(2, 3)
    t:SetPixel32(1, 2, Color32.New(10, 20, 30, 255))
    local copy = Texture2D.New(1, 1, false)
    local loaded = copy:LoadImage(t:EncodeToPNG())
    local p = copy:GetPixel32(1, 2)
    local rects = Texture2D.New(1, 1):PackTextures({ t, Texture2D.New(4, 4) }, 0)
    return string.format('%s %dx%d %d,%d,%d,%d %d %s %s %d', tostring(loaded), copy.width, copy.height, p.r, p.g, p.b, p.a,
                         #copy:GetPixels32(), tostring(copy:LoadImage('not a png')), tostring(copy.mipChain), #rects))"),
            "true 2x3 10,20,30,255 6 false false 2");
  // A side of zero raises. The rfind call with position 0 only tests whether the text starts with
  // "error: ".
  EXPECT_EQ(Run("return Texture2D.New(0, 4)").rfind("error: ", 0), 0u);
  // One colour for four pixels is answered with false, not with an error.
  EXPECT_EQ(Run("return tostring(Texture2D.New(2, 2):SetPixels32({ Color32.New(1, 1, 1, 1) }))"), "false");

  // The set keeps its names sorted, so the joined list has a fixed order. A name the atlas lacks
  // gives nil.
  Share("atlas",
        std::make_shared<engine::SpriteAtlas>("Icons", std::set<std::string, std::less<>>{"ball", "boot"}));
  EXPECT_EQ(Run("return atlas.name .. ' ' .. atlas.spriteCount .. ' ' .. table.concat(atlas:GetSprites(), "
                "',') .. ' ' .. "
                "tostring(atlas:GetSprite('shirt'))"),
            "Icons 2 ball,boot nil");
}

TEST_F(EngineServicesScript, AVideoPlayerPlaysIntoATextureOfTheClipsSize) {
  Run("player = GameObject.New('Screen'):AddComponent('VideoPlayer')");
  Share("intro", std::make_shared<engine::VideoClip>("Intro", 640, 360, 1.0));
  // The texture is there as soon as Play returns, with no frame in between, and has the clip's
  // 640x360.
  EXPECT_EQ(Run("player.clip = intro player.isLooping = true player:Play() "
                "return player.texture.width .. 'x' .. player.texture.height .. ' ' .. player.clip.length"),
            "640x360 1");
  // 1.25 s of a looping one-second clip leaves the player at 0.25.
  Frames(5);
  // The time is copied to a local before Stop, and Stop takes the texture away.
  EXPECT_EQ(Run("local t = player.time player:Stop() return t .. ' ' .. tostring(player.texture) .. ' ' .. "
                "tostring(player.isPlaying)"),
            "0.25 nil false");
}

TEST_F(EngineServicesScript, ARigidBodyTakesVelocityAndForcesAndRaysHitItsCollider) {
  // The impulse is divided by the mass: (0, 4, 4) / 2 adds (0, 2, 2). The frozen Y axis drops its
  // share, so with the starting velocity the result is 1 0 2. A box of size 2 around z = 10 has
  // its near face at 10 - 1 = 9, which is the hit distance and out of reach for the ray limited to
  // 5. The mask of 48 is 16 + 32, one bit for each of the two named layers.
  EXPECT_EQ(Run(R"(
    local wall = GameObject.New('Wall')
    wall.transform.position = Vector3.New(0, 0, 10)
    box, body = wall:AddComponent('BoxCollider'), wall:AddComponent('Rigidbody')
    body.velocity = Vector3.New(1, 0, 0) body.mass = 2 body.constraints = RigidbodyConstraints.FreezePositionY
    body:AddForce(Vector3.New(0, 4, 4), ForceMode.Impulse)
    Physics.Simulate(0.02)
    local v = body.velocity
    box.size = Vector3.New(2, 2, 2)
    local hit = Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1))
    local miss = Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1), 5)
    return string.format('%g %g %g %d %g %s %s %s %d %d', v.x, v.y, v.z, body.constraints, hit.distance,
                         tostring(hit.collider == box), tostring(hit.rigidbody == body), tostring(miss),
                         #Physics.RaycastAll(Vector3.New(0, 0, 0), Vector3.New(0, 0, 1)), LayerMask.GetMask({ 'UI', 'Water' })))"),
            "1 0 2 4 9 true true nil 1 48");
  // `box` and `body` are globals left by the chunk above. The ray is long enough to reach the box,
  // so the nil comes from Ignore, which makes the query skip triggers.
  EXPECT_EQ(Run("box.isTrigger = true return tostring(Physics.Raycast(Vector3.New(0, 0, 0), Vector3.New(0, "
                "0, 1), 100, "
                "Physics.DefaultRaycastLayers, QueryTriggerInteraction.Ignore)) .. ' ' .. "
                "tostring(box.attachedRigidbody == body)"),
            "nil true");
}

// A loopback server: a text to get, an echo of what is posted, and 404 for the rest.
class WebRequestScript : public EngineServicesScript {
 protected:
  // Run is used here already, so the script state has to exist once the base fixture is
  // constructed; setting it up in SetUp would be too late.
  WebRequestScript() {
    server.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    // Binding comes before the thread starts because it yields the port that the scripts need.
    // listen_after_bind blocks until the server is stopped, hence the thread of its own.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits about a second at least before giving up, so that the first request finds the server
    // running.
    for (int i = 0; i < 1000 && !server.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Run("base = 'http://127.0.0.1:" + std::to_string(port) + "'");
  }
  ~WebRequestScript() override {
    // stop() makes listen_after_bind return, which lets join() finish. The join is required, since
    // destroying a thread that is still joinable ends the process.
    server.stop();
    thread.join();
  }
  // Frames until the chunk returns true (bounded).
  void FramesUntil(const std::string& condition) {
    // The condition runs before each step, so one that already holds costs no frame. Step moves
    // only the engine's clock, while the transfers need real time, hence the sleep. When the 2000
    // rounds run out it returns without a word, and the checks after the call have to notice.
    for (int i = 0; i < 2000 && Run(condition) != "true"; ++i) {
      engine.Step(0.016f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(WebRequestScript, RequestsCompleteInAFrameAndCallTheScriptBack) {
  // `done` collects what the three noting callbacks saw, while `sent` holds all five requests so
  // that the test can wait for each. The form fields are a list of pairs because a Lua table with
  // string keys has no fixed order.
  Run(R"(
    done = {}
    local function note(r) done[#done + 1] = r.responseCode .. ':' .. r.text .. ':' .. tostring(r.succeeded) end
    sent = {}
    local function send(r, callback) r:OnCompleted(callback) sent[#sent + 1] = r end
    send(WebRequest.Get(base .. '/hello'), note)
    send(WebRequest.Get(base .. '/missing'), note)
    send(WebRequest.PostForm(base .. '/echo', { { 'b', '2' }, { 'a', 'x y' }, { 'x&y', '1' } }), note)
    send(WebRequest.Get(base .. '/hello'), function() error('callback broke') end)
    send(WebRequest.Get(base .. '/hello'), nil))");
  // All five, not only the three that note: the failing callback may come last.
  FramesUntil("for _, r in ipairs(sent) do if not r.isDone then return false end end return true");
  // The requests may finish in any order, so the notes are sorted before they are compared.
  Run("table.sort(done)");
  // In the form body a space becomes %20 and the & inside a field name becomes %26, so it cannot
  // be taken for a separator. The 404 answer has an empty text and does not count as succeeded.
  EXPECT_EQ(Run("return table.concat(done, ' ')"),
            "200:application/x-www-form-urlencoded|b=2&a=x%20y&x%26y=1:true 200:hi:true 404::false");
  // An error raised in a callback ends up in the log with its traceback and does not break the
  // frame that ran it.
  EXPECT_TRUE(Logged("callback broke"));
  EXPECT_TRUE(Logged("stack traceback"));

  // Wait finishes the request without any Step. A callback added after that runs at once, or
  // `later` would still be empty when the chunk returns.
  EXPECT_EQ(Run("local r = WebRequest.Post(base .. '/echo', '{}', 'application/json') r:Wait() "
                "local later = '' r:OnCompleted(function(q) later = q.text end) return tostring(r.isDone) .. "
                "' ' .. later"),
            "true application/json|{}");
  // A connection that fails has no HTTP status, so the code is 0 and the reason is in `error`.
  EXPECT_EQ(Run("local r = WebRequest.Get('http://127.0.0.1:1/none', 2) r:Wait() "
                "return r.responseCode .. ' ' .. tostring(r.error ~= '') .. ' ' .. tostring(r.succeeded)"),
            "0 true false");
  EXPECT_EQ(Run("return WebRequest.Get(base, -1)"),
            "error: WebRequest.Get: the timeout must be a positive number of seconds");
  // A form field needs both a name and a value; a pair with one element raises.
  EXPECT_EQ(Run("return WebRequest.PostForm(base, { { 'lonely' } })").rfind("error: ", 0), 0u);
}

TEST_F(EngineServicesScript, TheClassLibrarysDatesListsDictionariesAndStrings) {
  // 23:59:30 plus 45 s passes midnight to 00:00:15, and as 2024 is a leap year the next day is 1
  // March. 29 February is day 31 + 29 = 60, and a Thursday, which is 4 when Sunday is 0. The ==
  // compares the moment, not the object, since the right side is newly made.
  EXPECT_EQ(Run(R"(
    local leap = System.DateTime.New(2024, 2, 29, 23, 59, 30)
    local next = leap:AddSeconds(45)
    return string.format('%s %d %d %s %s %g %s %s', leap:ToString(), leap.DayOfWeek, leap.DayOfYear,
                         next:ToString('dd.MM.yyyy HH:mm:ss.fff'), tostring(next > leap), next:SecondsSince(leap),
                         tostring(leap == System.DateTime.New(2024, 2, 29, 23, 59, 30)),
                         tostring(System.DateTime.FromUnixMilliseconds(0))) )"),
            "2024-02-29 23:59:30 4 60 01.03.2024 00:00:15.000 true 45 true 1970-01-01 00:00:00");
  // 2023 has no 29 February, so the constructor raises instead of moving on to 1 March.
  EXPECT_EQ(Run("return System.DateTime.New(2023, 2, 29)").rfind("error: ", 0), 0u);
  // 31 December 9999 is the last day that can be held; one day more raises.
  EXPECT_EQ(Run("return System.DateTime.New(9999, 12, 31):AddDays(1)").rfind("error: ", 0), 0u);
  // A tick is 100 ns, counted from the first day of year 1, so one day is 86400 * 10000000 =
  // 864000000000.
  EXPECT_EQ(Run("return System.DateTime.New(1, 1, 1).Ticks .. ' ' .. System.DateTime.New(1, 1, 2).Ticks"),
            "0 864000000000");
  EXPECT_EQ(Run("local now = System.DateTime.UtcNow return tostring(now.Year >= 2024 and now.Ticks > 0)"),
            "true");

  // Indexes start at 0. The list goes a,b then a,b,c then z,a,b,c then z,a,c and, after
  // RemoveAt(1), z,c. Setting 'one' again changes its value but keeps its place in the order.
  // TryGetValue returns a separate flag, so a stored false ("true", "false") differs from a
  // missing key ("false").
  EXPECT_EQ(Run(R"(
    local list = System.List.New({ 'a', 'b' })
    list:Add('c') list:Insert(0, 'z') list:Remove('b') list:RemoveAt(1)
    local d = System.Dictionary.New()
    d:Add('one', 1) d:Set('two', 2) d:Set('one', 11) d:Add('three', false)
    local ok, value = d:TryGetValue('three')
    local missing = d:TryGetValue('four')
    local keys = {}
    for pair in d:Pairs() do keys[#keys + 1] = pair.Key .. '=' .. tostring(pair.Value) end
    d:Remove('two')
    return table.concat(list:ToArray(), ',') .. ' ' .. list.Count .. ' ' .. list:IndexOf('c') .. ' ' .. list:IndexOf('q') ..
           ' ' .. table.concat(keys, ',') .. ' ' .. tostring(ok) .. tostring(value) .. tostring(missing) .. ' ' .. d.Count)"),
            "z,c 2 1 -1 one=11,two=2,three=false truefalsefalse 2");
  EXPECT_NE(Run("return System.List.New():Get(0)").find("index 0 is out of range (Count 0)"),
            std::string::npos);
  // Add refuses a key that is present, where Set above replaces its value.
  EXPECT_EQ(Run("local d = System.Dictionary.New() d:Add('k', 1) d:Add('k', 2)").rfind("error: ", 0), 0u);

  // Doubled braces stand for single ones, Split keeps the empty piece between two commas, and
  // Parse gives the plain number, 32 for Space. GetType returns the very same class object as the
  // global name.
  EXPECT_EQ(Run(R"(
    return System.String.Format('{0} of {1} {{x}}', 3, 'five') .. '|' .. table.concat(System.String.Split('a,,b', ','), ';') ..
           '|' .. System.String.Join('-', { 1, 2 }) .. '|' .. table.concat(System.Enum.GetNames(ForceMode), ',') .. '|' ..
           System.Enum.Parse(KeyCode, 'Space') .. '|' .. tostring(System.Enum.GetName(TouchPhase, 3)) .. '|' ..
           tostring(System.Type.GetType('Rigidbody') == Rigidbody))"),
            "3 of five {x}|a;;b|1-2|Force,Acceleration,Impulse,VelocityChange|32|Ended|true");
  // The error names the placeholder that has no argument. Placeholders count from 0, so one
  // argument fills only {0}.
  EXPECT_EQ(Run("return System.String.Format('{2}', 1)"), "error: String.Format: no argument {2}");
}

}  // namespace
}  // namespace Corvane
