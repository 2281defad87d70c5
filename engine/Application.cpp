/*
 * Keeps the process-wide pointer to the application object and the requested surface attributes,
 * which can be set before that object exists.
 */
#include "engine/Application.h"

#include <cassert>

#include "engine/Director.h"

namespace engine {
namespace {

Application* g_application = nullptr;
GLContextAttrs g_attrs;

}  // namespace

Application::Application() {
    // The assert vanishes in builds with NDEBUG; there a second object would replace the first as
    // the instance.
    assert(!g_application && "only one application object may exist");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
    return g_application;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    g_attrs = attrs;
}

GLContextAttrs Application::glContextAttrs() {
    return g_attrs;
}

bool Application::openURL(const std::string& url) {
    Director* d = Director::getInstance();
    // Without a director the link goes nowhere and the result is false.
    return d && d->openURL(url);
}

}  // namespace engine
