#pragma once
// The engine is the bottom layer (engine <- app <- {playarea, menus} <- runner): it knows nothing of
// the game (no game header, no screen, no host method of the game), and its backends
// (engine/backends/) know nothing of screens. The game reaches the platform only through it.
//
// The director runs the frames: posted tasks, scene changes, actions, hooks, timers, drawing and the
// release of detached nodes, in that order. It also owns the engine's services. One director exists
// at a time; Director::current() reaches it.
//
// One frame of dt seconds:
//   1. run the tasks posted with runOnFrameThread, in order;
//   2. make a pending scene change (the old scene's nodes stop: callbacks, actions, listeners go);
//   3. step the actions of running nodes, then every-frame hooks, then timers;
//   4. build the draw list and hand it to the renderer;
//   5. free the nodes that were detached during the frame.
// While the animation is stopped (background) only step 1 runs. Input is delivered between frames,
// and ignored during a cross-fade; while a requested scene change waits for the next frame, no new
// touch and no key reaches the leaving scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/calendar.h"  // DirectorConfig owns one
#include "engine/events.h"
#include "engine/fit_policy.h"
#include "engine/jni.h"  // DirectorConfig owns the host
#include "engine/math.h"
#include "engine/picture_sizes.h"  // DirectorConfig holds the pack's
#include "engine/platform.h"      // DirectorConfig holds one

namespace engine {

class AudioEngine;
class KeyValueStore;
class Node;
class Random;
class Scene;
class StoreFiles;
class TextureCache;
class Trace;

struct DirectorConfig {
    Platform platform;
    std::string assetRoot;      // folder of the asset pack
    std::string dataFolder;     // folder of the key-value store
    std::string storeFileName;  // its file in that folder, named by the game; empty: nothing is saved
    std::uint64_t seed = 0x5eed;
    std::unique_ptr<Calendar> calendar;      // default: the system calendar
    std::unique_ptr<jni::Host> host;         // default: none (every lookup fails)
    std::shared_ptr<StoreFiles> storeFiles;  // default: the real file system
    // The size of each picture of the pack, from its manifest; a picture of another size is refused
    // as it loads (TextureCache::setExpectedSizes). Empty: any size.
    PictureSizes pictureSizes;
};

class Director {
public:
    explicit Director(DirectorConfig config);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    static Director& current();
    static Director* currentOrNull();

    // ---- view ----
    // The backend makes the window (the view) before the director exists.
    // With the statistics display on, each frame ends with a small overlay in the bottom left corner:
    // the frame's length in milliseconds and the draw calls of the frame before.
    void setStatsDisplay(bool on) { stats_ = on; }
    bool statsDisplay() const { return stats_; }
    // What cannot show (zero scale, zero opacity, outside the view) is not sent to the renderer;
    // switched off, every quad of the scene is sent (a check that culling hides nothing visible).
    void setCulling(bool on);
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    void setDesignResolution(Size design, FitPolicy policy);
    FitPolicy fitPolicy() const { return fitPolicy_; }
    // The design size once set (1024 x 768 for the game), else the view size.
    Size winSize() const;
    Size viewSize() const { return viewSize_; }
    void setViewSize(Size pixels) { viewSize_ = pixels; }  // a resized window
    // View pixels (origin top left) to design points (origin bottom left), exact fit: each axis
    // stretched on its own. convertToView is its inverse (scripted and test input).
    Vec2 convertToDesign(ViewPoint view) const;
    ViewPoint convertToView(Vec2 design) const;

    // ---- scenes ----
    void runWithScene(std::unique_ptr<Scene> scene);
    // The change happens at the start of the next frame; the last request of a frame wins.
    void replaceScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, float crossFadeSeconds);
    Scene* runningScene() const;
    bool inTransition() const;

    // ---- pictures ----
    // The pictures a scene about to be built will need (and those of the screens it opens without a
    // wait). When frames are drawn they are decoded now, off the frame thread, so that building the
    // scene finds them ready; a headless run that draws nothing decodes nothing. They are kept until
    // the second scene change from now (the change into the prepared scene, then the one out of it).
    // After each scene change every decoded picture that no live node draws and no such list names
    // is given back, with the renderer's upload of it.
    void preparePictures(const std::vector<std::string>& files);

    // ---- frames ----
    void stopAnimation();
    void startAnimation();
    bool animating() const { return animating_; }
    // Thread-safe: runs `task` at the start of the next frame on the frame thread.
    void runOnFrameThread(std::function<void()> task);
    void stepFrame(float dt);
    std::uint64_t frameCount() const { return frames_; }
    double time() const { return time_; }  // seconds of frames stepped

    // ---- input (between frames, on the frame thread) ----
    void handleTouch(TouchPhase phase, int id, ViewPoint view, bool finger = false);
    void handleKey(int code, bool pressed);
    // The mouse wheel at a point (steps > 0 zoom in) and a pan drag from one point to another.
    void handleWheel(ViewPoint at, float steps);
    void handlePan(ViewPoint from, ViewPoint to);

    // ---- services ----
    AudioEngine& audio();
    KeyValueStore& store();
    const KeyValueStore& store() const;
    TextureCache& textures();
    jni::JniSupport& jni();
    jni::Host& host();
    const Calendar& calendar() const;
    void setCalendar(std::unique_ptr<Calendar> c);
    Random& random();
    Trace& trace();
    Platform& platform();
    std::string assetPath(const std::string& file) const;
    const DrawList& drawList() const;
    bool screenshot(const std::string& path, std::string* why);

    struct Impl;

private:
    ViewPoint designPointsPerPixel() const;
    void drawFrame();  // step 4: build the draw list and hand it to the renderer
    void drawStats();  // the statistics line over the scene, when the display is on
    std::unique_ptr<Impl> impl_;
    bool stats_ = false;
    FitPolicy fitPolicy_ = FitPolicy::ExactFit;
    double frameInterval_ = 1.0 / 60.0;
    Size viewSize_{1024, 768};
    Size designSize_{};
    bool animating_ = true;
    std::uint64_t frames_ = 0;
    double time_ = 0;
};

// Posts work from any thread to the frame thread (the current director's queue). Work posted while
// no director exists waits, in order, for the first frame of the next director to be made.
void runOnFrameThread(std::function<void()> task);

}  // namespace engine
