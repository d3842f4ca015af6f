/*
 * Turns the log echo off and listens for lines of the wanted level; destruction removes the
 * listener, which holds `this`, and restores the saved echo setting.
 */
#include "engine/tween/log_capture.h"

namespace engine_test {

LogCapture::LogCapture(engine::LogLevel wanted) : echoed(engine::Debug::Echoes()) {
    engine::Debug::SetEcho(false);
    id = engine::Debug::OnMessage().AddListener(
        [this, wanted](engine::LogLevel level, const std::string& text) {
            if (level == wanted) {
                lines.push_back(text);
            }
        });
}

LogCapture::~LogCapture() {
    engine::Debug::OnMessage().RemoveListener(id);
    engine::Debug::SetEcho(echoed);
}

}  // namespace engine_test
