/*
 * Each accessor looks up the current engine on every call and reads or writes its time record, so
 * no clock state is kept here. Clocks returned as floats are narrowed only on the way out.
 */
#include "base/engine/Time.h"

#include "base/engine/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().time().realtime);
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0: -0.5 becomes 0, while 2 is kept as 2.
    Engine::Current().time().timeScale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
    return Engine::Current().time().frameCount;
}
int Time::targetFrameRate() {
    return Engine::Current().time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().time().targetFrameRate = fps;
}

}  // namespace engine
