#pragma once
// The application base: the game derives from it and the engine calls its hooks.

namespace engine {

class Application {
public:
    // Registers this object as the process's application.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Called once when the drawing surface and the view exist; false stops the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine
