// The application object: one per process, reachable through Application::instance().
#include "engine/application.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
}  // namespace

Application::Application() { gInstance = this; }

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::instance() { return gInstance; }

}  // namespace engine
