/*
 * Builds tweens and hands them to the engine's TweenSystem. Each factory checks its target or
 * owner, fills a TweenCore with the kind and end values and passes it to Start; a null core stands
 * for a refused request and gives an empty handle. A handle holds only a weak pointer, so it is
 * the system's share that keeps the core alive, and setters and queries look the core up again on
 * each call. Transform and colour start values are left for the system to read when the tween
 * begins.
 */
#include "base/engine/anim/Tween.h"

#include <utility>

#include "base/engine/Component.h"
#include "base/engine/Engine.h"
#include "base/engine/GameObject.h"
#include "base/engine/Log.h"
#include "base/engine/SpriteRenderer.h"
#include "base/engine/anim/TweenCore.h"
#include "base/engine/anim/TweenSystem.h"

namespace engine {

namespace {

std::shared_ptr<TweenCore> NewCore(TweenCore::Kind kind, GameObject* target, Object* life,
                                   float seconds) {
    auto core = std::make_shared<TweenCore>();
    core->kind = kind;
    core->target = target;
    core->life = life;
    core->durationOrSpeed = seconds;
    return core;
}

GameObject* OwnerObject(Object* owner) {
    if (auto* go = dynamic_cast<GameObject*>(owner)) return go;
    if (auto* c = dynamic_cast<Component*>(owner)) return c->gameObject();
    return nullptr;
}

bool Usable(const Object* o) {
    return o && o->IsAlive();
}

// Gives null for a missing or destroyed target; the factories pass that null on to Start, which
// logs it.
std::shared_ptr<TweenCore> TransformCore(TweenCore::Kind kind, GameObject* target, float seconds) {
    if (!Usable(target)) return nullptr;
    return NewCore(kind, target, target, seconds);
}

// An axis of 0, 1 or 2 leaves only x, y or z moving, and -1 leaves all three. The zeros that
// ScaleX and its siblings pass for the other axes are never used as scales.
std::shared_ptr<TweenCore> ScaleCore(GameObject* target, Vector3 to, float seconds, int axis) {
    auto core = TransformCore(TweenCore::Kind::Scale, target, seconds);
    if (!core) return nullptr;
    core->to = to;
    if (axis >= 0) {
        for (int i = 0; i < 3; ++i) core->axes[i] = i == axis;
    }
    return core;
}

}  // namespace

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    if (!core) {
        Log::Warning("Tween: no live target, nothing to tween");
        return {};
    }
    GameObject* owner = core->target.get();
    // Add takes a copy of the shared pointer. The one moved into the handle below ends up as a
    // weak pointer, so without this copy the core would be gone on return.
    TweenSystem::Of(owner ? owner->engine() : Engine::Current()).Add(core);
    return Tween(std::move(core));
}

Tween Tween::MoveTo(GameObject* target, Vector3 to, float seconds, Space space) {
    return MovePath(target, {to}, seconds, space);
}

Tween Tween::MovePath(GameObject* target, std::vector<Vector3> points, float seconds, Space space) {
    auto core = TransformCore(TweenCore::Kind::Position, target, seconds);
    if (core) {
        // With no points the present position becomes the only one, so the path has an end to
        // reach. An object moved away during the delay is brought back to this spot.
        if (points.empty())
            points.push_back(space == Space::World ? target->transform()->position()
                                                   : target->transform()->localPosition());
        core->path = std::move(points);
        core->space = space;
    }
    return Start(std::move(core));
}

Tween Tween::RotateTo(GameObject* target, Vector3 euler, float seconds, Space space) {
    auto core = TransformCore(TweenCore::Kind::Euler, target, seconds);
    if (core) {
        core->to = euler;
        core->space = space;
        core->shortestAngle = true;
    }
    return Start(std::move(core));
}

Tween Tween::RotateBy(GameObject* target, Vector3 delta, float seconds, Space space) {
    auto core = TransformCore(TweenCore::Kind::Euler, target, seconds);
    if (core) {
        core->to = delta;
        core->space = space;
        // A relative turn is not wrapped to the shorter way, so a delta of 720 makes two full
        // turns.
        core->relative = true;
    }
    return Start(std::move(core));
}

Tween Tween::ScaleTo(GameObject* target, Vector3 scale, float seconds) {
    return Start(ScaleCore(target, scale, seconds, -1));
}

Tween Tween::ScaleTo(GameObject* target, float uniform, float seconds) {
    return Start(ScaleCore(target, {uniform, uniform, uniform}, seconds, -1));
}

Tween Tween::ScaleX(GameObject* target, float x, float seconds) {
    return Start(ScaleCore(target, {x, 0, 0}, seconds, 0));
}

Tween Tween::ScaleY(GameObject* target, float y, float seconds) {
    return Start(ScaleCore(target, {0, y, 0}, seconds, 1));
}

Tween Tween::ScaleZ(GameObject* target, float z, float seconds) {
    return Start(ScaleCore(target, {0, 0, z}, seconds, 2));
}

Tween Tween::ColorTo(SpriteRenderer* renderer, Color to, float seconds) {
    if (!Usable(renderer)) return Start(nullptr);
    // The lambdas hold a bare pointer to the renderer. They rely on the core's life reference,
    // which the system checks before it advances the tween.
    return ColorTo(
        renderer, [renderer] { return renderer->color; },
        [renderer](Color c) { renderer->color = c; }, to, seconds);
}

Tween Tween::AlphaTo(SpriteRenderer* renderer, float alpha, float seconds) {
    if (!Usable(renderer)) return Start(nullptr);
    return AlphaTo(
        renderer, [renderer] { return renderer->color; },
        [renderer](Color c) { renderer->color = c; }, alpha, seconds);
}

Tween Tween::ColorTo(Object* owner, ColorGetter get, ColorSetter set, Color to, float seconds) {
    // An empty std::function throws when called, so a missing getter or setter is refused here
    // rather than failing in the middle of a tick.
    if (!Usable(owner) || !get || !set) return Start(nullptr);
    auto core = NewCore(TweenCore::Kind::Color, OwnerObject(owner), owner, seconds);
    core->getColor = std::move(get);
    core->setColor = std::move(set);
    core->colorTo = to;
    return Start(std::move(core));
}

Tween Tween::AlphaTo(Object* owner, ColorGetter get, ColorSetter set, float alpha, float seconds) {
    if (!Usable(owner) || !get || !set) return Start(nullptr);
    auto core = NewCore(TweenCore::Kind::Alpha, OwnerObject(owner), owner, seconds);
    core->getColor = std::move(get);
    core->setColor = std::move(set);
    // Only the alpha of colorTo is read for this kind; the three zeros never reach the sprite.
    core->colorTo = Color(0, 0, 0, alpha);
    return Start(std::move(core));
}

Tween Tween::Value(Object* owner, float from, float to, float seconds,
                   std::function<void(float)> set) {
    if (!Usable(owner) || !set) return Start(nullptr);
    auto core = NewCore(TweenCore::Kind::Value, OwnerObject(owner), owner, seconds);
    core->valueFrom = from;
    core->valueTo = to;
    core->setValue = std::move(set);
    return Start(std::move(core));
}

int Tween::StopAll(GameObject* target, bool complete) {
    if (!Usable(target)) return 0;
    return TweenSystem::Of(target->engine()).StopAll(target, complete);
}

bool Tween::IsTweening(GameObject* target) {
    return Usable(target) && TweenSystem::Of(target->engine()).IsTweening(target);
}

// Null once the tween is done or its core is gone, which turns the setters into no-ops. The raw
// pointer outlasts the local lock because the system keeps its share until the tween is done and
// swept out.
TweenCore* Tween::Pending() const {
    auto core = core_.lock();
    return core && !core->done ? core.get() : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Pending()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // The delay is used up by the time the tween begins, so a later change is ignored.
    if (TweenCore* c = Pending(); c && !c->begun) c->delayLeft = seconds;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenCore* c = Pending(); c && !c->begun) c->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenCore* c = Pending()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDecorative(bool decorative) {
    // Read only when the tween begins; set after that, it neither shortens the duration nor
    // changes the ease.
    if (TweenCore* core = Pending()) core->decorative = decorative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Pending()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Stop(bool complete) {
    if (auto core = core_.lock()) TweenSystem::Stop(*core, complete);
}

bool Tween::IsActive() const {
    TweenCore* c = Pending();
    return c && c->life;
}

float Tween::duration() const {
    auto core = core_.lock();
    if (!core) return 0;
    // Once begun, this is the computed length, which may differ from the requested seconds for
    // speed-based or decorative tweens. Before that a speed-based tween reports 0, as its distance
    // is still unknown.
    if (core->begun) return static_cast<float>(core->duration);
    return core->speedBased ? 0.f : core->durationOrSpeed;
}

}  // namespace engine
