#pragma once
// The in-process test harness: a director on the headless backend with a fresh data folder, input
// at design points, time in frames of exactly 1/60 s, and everything the engine did recorded.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/backends/headless.h"
#include "engine/director.h"
#include "engine/recent_lines.h"
#include "engine/testing/temp_folder.h"

namespace engine::testing {

struct HarnessOptions {
    Size viewSize{1024, 768};
    // Fixture picture sizes; with `assetPack` false only these exist.
    std::map<std::string, Size> fixtures;
    // Use the built asset pack (VELDMOOR_ASSET_DIR) for files not in `fixtures`.
    bool assetPack = true;
    // Makes the host the game calls through; empty: none (every lookup fails).
    std::function<std::unique_ptr<jni::Host>()> host;
    int today = 100;
    std::uint64_t seed = 0x5eed;
    std::string dataFolder;                       // empty: a fresh temporary folder, removed afterwards
    std::string storeFileName = "harness.store";  // the store's file in the data folder
    std::shared_ptr<StoreFiles> storeFiles;       // null: the real file system
    // Lines kept of each recording (log, diagnostics, trace); older ones are let go.
    std::size_t recordLimit = RecentLines::kDefaultLimit;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() { return *director_; }
    const Director& director() const { return *director_; }

    // Time.
    void frames(int n);
    void seconds(double s);  // rounded to whole frames

    // Input at design points (converted to view pixels of the view size).
    void tap(float x, float y);
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void cancel(float x, float y);
    void key(int code);  // pressed then released
    void back() { key(kKeyBack); }
    // A finger on a touch screen (id 1 and up), the mouse wheel and a pan drag.
    void finger(TouchPhase phase, int id, float x, float y);
    void wheel(float x, float y, float steps);
    void pan(float fromX, float fromY, float toX, float toY);

    // The app's background and foreground hooks (Application::instance()).
    void background();
    void foreground();

    // Runs `fn` on a new thread and waits for it (a host callback arriving off the frame thread).
    void fromOtherThread(const std::function<void()>& fn);

    // The running scene and its first child (the screen layer), or null.
    Scene* scene() const;
    Node* screen() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    // Recordings: each keeps the latest lines only (at least HarnessOptions::recordLimit of them),
    // so that long runs stay in bounded memory.
    const std::vector<std::string>& logLines() const { return log_.lines(); }
    const std::vector<std::string>& androidLogLines() const { return androidLog_.lines(); }
    const std::vector<std::string>& diagnostics() const { return diagnostics_.lines(); }
    std::vector<std::string> audioCalls() const;
    const std::vector<std::string>& traceLines() const { return trace_.lines(); }  // "scene: MainScreen", ...
    std::optional<int> storeInt(const std::string& key) const;
    std::optional<float> storeFloat(const std::string& key) const;
    void clearRecordings();
    const std::string& dataFolder() const { return dataFolder_; }
    SettableCalendar& calendar() { return *calendar_; }

private:
    void touch(TouchPhase phase, float x, float y);
    std::unique_ptr<Director> director_;
    headless::RecordingAudio* audio_ = nullptr;
    SettableCalendar* calendar_ = nullptr;
    std::string dataFolder_;
    std::unique_ptr<TempFolder> ownedData_;  // the data folder when the options named none
    RecentLines log_, androidLog_, diagnostics_, trace_;
};

}  // namespace engine::testing
