#pragma once
// The application base: the game derives from it and the engine calls its hooks.
#include "engine/math.h"

namespace engine {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    // Registers this object as the process's application.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Asked once before the drawing surface is made.
    virtual void initSurfaceAttributes() {}
    // Called once when the drawing surface and the view exist; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
