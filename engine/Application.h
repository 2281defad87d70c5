// The base of the game's application object: the host creates exactly one,
// calls its launch handler once, and tells it when the app goes to the
// background and comes back. It holds no data of its own.
//
//     class MyApp : public engine::Application {
//         bool applicationDidFinishLaunching() override { ...; return true; }
//     };
#pragma once

#include <string>

namespace engine {

// The surface the game asks for (colour, depth and stencil bits, samples).
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplesCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or nullptr before it is made.
    static Application* getInstance();

    // Asked before the view is made; the default keeps the attributes as they are.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The app is ending (Director::end: the back key on the first screen, a
    // window's close, the runner's quit): what must outlive the process is
    // kept now, while the director and its store still stand.
    virtual void applicationWillTerminate() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();

    // Hands a link to the platform (the director traces it).
    bool openURL(const std::string& url);
};

}  // namespace engine
