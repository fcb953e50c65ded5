// Test aid, built only into the test library: natives of org.veldmoor.host.TestDriver that let a
// Java test program run the game on the headless platform with the real JNI host, drive it frame by
// frame and read what it did.
#include <jni.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "app/game_config.h"
#include "app/game_state.h"
#include "engine/application.h"
#include "engine/backends/headless.h"
#include "engine/backends/jni_host.h"
#include "engine/director.h"
#include "engine/dump.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace {

// Java starts a session with start, which builds one director over the headless platform and the
// JNI host, and ends it with stop. In between, tap and back send input, frames alone steps the
// director, and the other natives read globals, stored values, the running scene and the recorded
// log and audio. They share three file-level pointers, which are null outside a session, so the
// natives that use them check first and answer with a fallback, an empty string or nothing. A new
// start is refused until stop has run.
constexpr int kToday = 100;

// Lines written by the game, taken by the Java side; a host callback may log from its own thread.
class Recorder {
public:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
    }
    // Copying and clearing happen under one lock, so a line added from another thread lands in
    // this result or the next, never in both or neither. Each line gets its own newline: "a" and
    // "b" come back as "a\nb\n", and no lines give an empty string.
    std::string take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::string all;
        for (const std::string& line : lines_) all += line + "\n";
        lines_.clear();
        return all;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Raw pointers on purpose: torn down by stop() while the JVM is alive, never by exit-time destructors.
engine::Director* director = nullptr;
// Set by makePlatform through its out parameter and never deleted here; the platform itself is
// handed to the director.
engine::headless::RecordingAudio* audio = nullptr;
Recorder* logRecorder = nullptr;

// A null string, or one whose characters the JVM fails to provide, becomes empty. The characters
// are copied before they are released, since the pointer is invalid afterwards.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

jstring javaText(JNIEnv* env, const std::string& s) { return env->NewStringUTF(s.c_str()); }

// Design points to view pixels of the current view (exact fit, origin top left).
engine::ViewPoint toView(float x, float y) { return director->convertToView({x, y}); }

// Passed to dumpScene as a callback, so the dump carries the globals under the same names that the
// global native accepts.
void writeGlobals(engine::JsonWriter& out) {
    out.field("whichBunch", veldmoor::whichBunch);
    out.field("whichLevel", veldmoor::whichLevel);
    out.field("totalHint", veldmoor::totalHint);
    out.field("sound", veldmoor::sound);
    out.field("isIphone5", veldmoor::isIphone5);
}

// The screen is the first child of the running scene; null covers no director, no running scene
// and a scene without children.
const engine::Node* runningScreen() {
    const engine::Scene* scene = director ? director->runningScene() : nullptr;
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front();
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_veldmoor_host_TestDriver_start(JNIEnv* env, jclass, jstring assets, jstring data) {
    // The application object must exist before this call; a refusal leaves everything untouched.
    if (director || !engine::Application::instance()) return JNI_FALSE;
    logRecorder = new Recorder();
    // The sink is in place before the director is built, so lines logged during construction and
    // launch are kept. It reads logRecorder at each call, so the recorder must outlive the sink.
    engine::setLogSink([](const std::string& line) { logRecorder->add(line); });
    engine::DirectorConfig config;
    config.platform = engine::headless::makePlatform(engine::headless::Options{}, &audio);
    config.assetRoot = text(env, assets);
    config.dataFolder = text(env, data);
    config.storeFileName = veldmoor::kStoreFileName;
    // A fixed calendar keeps results independent of the day the test runs.
    config.calendar = engine::Calendar::fixed(kToday);
    config.host = std::make_unique<engine::jni::RealJniHost>();
    director = new engine::Director(std::move(config));
    engine::Application* app = engine::Application::instance();
    // If the launch reports failure the director stays set, so stop is still needed before another
    // start.
    return app->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_TestDriver_stop(JNIEnv*, jclass) {
    // The director goes first, while a line logged by its destructor still has a recorder to
    // reach. The sink is then removed before the recorder it writes to is deleted.
    delete director;
    director = nullptr;
    audio = nullptr;
    engine::setLogSink(nullptr);
    delete logRecorder;
    logRecorder = nullptr;
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_TestDriver_frames(JNIEnv*, jclass, jint n) {
    // Each step is a sixtieth of a second, so n = 120 advances the game by two seconds. Zero or a
    // negative n does nothing.
    for (jint i = 0; director && i < n; ++i) director->stepFrame(1.0f / 60.0f);
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_TestDriver_tap(JNIEnv*, jclass, jfloat x, jfloat y) {
    if (!director) return;
    const engine::ViewPoint at = toView(x, y);
    // Press and release share touch id 0 and the same point, with no frame between them.
    director->handleTouch(engine::TouchPhase::Began, 0, at);
    director->handleTouch(engine::TouchPhase::Ended, 0, at);
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_TestDriver_back(JNIEnv*, jclass) {
    if (!director) return;
    director->handleKey(engine::kKeyBack, true);
    director->handleKey(engine::kKeyBack, false);
}

JNIEXPORT jint JNICALL Java_org_veldmoor_host_TestDriver_global(JNIEnv* env, jclass, jstring name) {
    const std::string which = text(env, name);
    if (which == "whichBunch") return veldmoor::whichBunch;
    if (which == "whichLevel") return veldmoor::whichLevel;
    if (which == "totalHint") return veldmoor::totalHint;
    if (which == "sound") return veldmoor::sound;
    if (which == "isIphone5") return veldmoor::isIphone5 ? 1 : 0;
    // An unknown name gives -1, which looks the same as a global that holds -1.
    return -1;
}

JNIEXPORT jint JNICALL Java_org_veldmoor_host_TestDriver_storeInt(JNIEnv* env, jclass, jstring key, jint fallback) {
    return director ? director->store().getInt(text(env, key), fallback) : fallback;
}

JNIEXPORT jfloat JNICALL Java_org_veldmoor_host_TestDriver_storeFloat(JNIEnv* env, jclass, jstring key,
                                                                      jfloat fallback) {
    return director ? director->store().getFloat(text(env, key), fallback) : fallback;
}

JNIEXPORT jstring JNICALL Java_org_veldmoor_host_TestDriver_screen(JNIEnv* env, jclass) {
    const engine::Node* screen = runningScreen();
    return javaText(env, screen ? std::string(screen->typeName()) : std::string());
}

JNIEXPORT jfloat JNICALL Java_org_veldmoor_host_TestDriver_sceneScaleY(JNIEnv*, jclass) {
    const engine::Scene* scene = director ? director->runningScene() : nullptr;
    return scene ? scene->scaleY() : 0.0f;
}

JNIEXPORT jstring JNICALL Java_org_veldmoor_host_TestDriver_dump(JNIEnv* env, jclass) {
    return javaText(env, director ? engine::dumpScene(*director, writeGlobals) : std::string());
}

JNIEXPORT jstring JNICALL Java_org_veldmoor_host_TestDriver_takeLog(JNIEnv* env, jclass) {
    return javaText(env, logRecorder ? logRecorder->take() : std::string());
}

JNIEXPORT jstring JNICALL Java_org_veldmoor_host_TestDriver_takeAudio(JNIEnv* env, jclass) {
    std::string all;
    // Clearing after the copy makes each call return only the audio lines since the previous one.
    if (audio) {
        for (const std::string& line : audio->lines()) all += line + "\n";
        audio->clear();
    }
    return javaText(env, all);
}

}  // extern "C"
