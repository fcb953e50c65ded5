#include "app/native_entry.h"

#include <new>

#include "app/game_application.h"
#include "engine/log.h"

namespace veldmoor {

void nativeEntryPoint() {
    engine::androidLog(engine::kAndroidLogDebug, "main", "%s", __func__);
    // Owned by the process: the application base registers it and nothing deletes it.
    new (std::nothrow) GameApplication();
}

bool launchGame() {
    nativeEntryPoint();
    engine::Application* app = engine::Application::instance();
    if (app == nullptr) return false;
    return app->applicationDidFinishLaunching();
}

}  // namespace veldmoor
