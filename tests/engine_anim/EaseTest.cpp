/*
 * Checks EaseValue in two ways: against formulas written out by hand, and against the curves of
 * the tweeny library. Both tests fill a table of ClosedForm rows, evaluate each row at a few times
 * between 0 and 1, and print the row's name and the time when a check fails. The first test pins
 * the shape of a few curves; the second catches an ease connected to the wrong curve.
 */
#include "base/engine/anim/Ease.h"

#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include <cmath>
#include <functional>

namespace {

using engine::Ease;
using engine::EaseValue;

constexpr float kS = 1.70158f;  // the usual back overshoot

// Pairs an ease with the function it has to agree with. The std::function lets hand-written
// lambdas and wrapped tweeny curves share one row type.
struct ClosedForm {
    const char* name;
    Ease ease;
    std::function<float(float)> f;
};

// The curves the game names, against their textbook formulas; ease type 16 is
// given by number because scenes store the number.
TEST(Ease, GameCurvesMatchTheirClosedForms) {
    const ClosedForm cases[] = {
        {"linear", Ease::Linear, [](float t) { return t; }},
        {"ease type 16", static_cast<Ease>(16),
         [](float t) { return 1.f - std::pow(2.f, -10.f * t); }},
        {"back in", Ease::InBack, [](float t) { return (kS + 1) * t * t * t - kS * t * t; }},
        {"back out", Ease::OutBack,
         [](float t) {
             // u runs from -1 to 0, so t = 0 gives 1 - (kS + 1) + kS = 0 and t = 1 gives 1.
             float u = t - 1;
             return 1 + (kS + 1) * u * u * u + kS * u * u;
         }},
    };
    for (const auto& c : cases) {
        // Both ends are included on purpose. Ease type 16 gives 1 - 1/1024, about 0.99902, at t =
        // 1, and the 1e-5 tolerance rejects a value rounded up to 1.
        for (float t : {0.f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.f}) {
            EXPECT_NEAR(EaseValue(c.ease, t), c.f(t), 1e-5f) << c.name << " at " << t;
        }
    }
    // Back curves leave [0, 1]; that is the point of them.
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.f);
    // With kS = 1.70158 the two curves mirror each other: about -0.080 at 0.3 above and 1.080 at
    // 0.7 here.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);
}

// Each ease is wired to tweeny's curve of the same name, not a neighbour's.
TEST(Ease, EveryEaseIsTweenysCurveOfThatName) {
    using E = tweeny::easing;
    // Wraps a tweeny curve as a plain function of t running from 0 to 1. The lambda keeps only a
    // reference, which stays valid because the curves are static members of tweeny::easing.
    auto of = [](const auto& curve) {
        return [&curve](float t) { return curve.template run<float>(t, 0.f, 1.f); };
    };
    const ClosedForm cases[] = {
        {"InQuad", Ease::InQuad, of(E::quadraticIn)},
        {"OutQuad", Ease::OutQuad, of(E::quadraticOut)},
        {"InOutQuad", Ease::InOutQuad, of(E::quadraticInOut)},
        {"InCubic", Ease::InCubic, of(E::cubicIn)},
        {"OutCubic", Ease::OutCubic, of(E::cubicOut)},
        {"InOutCubic", Ease::InOutCubic, of(E::cubicInOut)},
        {"InQuart", Ease::InQuart, of(E::quarticIn)},
        {"OutQuart", Ease::OutQuart, of(E::quarticOut)},
        {"InOutQuart", Ease::InOutQuart, of(E::quarticInOut)},
        {"InQuint", Ease::InQuint, of(E::quinticIn)},
        {"OutQuint", Ease::OutQuint, of(E::quinticOut)},
        {"InOutQuint", Ease::InOutQuint, of(E::quinticInOut)},
        {"InSine", Ease::InSine, of(E::sinusoidalIn)},
        {"OutSine", Ease::OutSine, of(E::sinusoidalOut)},
        {"InOutSine", Ease::InOutSine, of(E::sinusoidalInOut)},
        {"InExpo", Ease::InExpo, of(E::exponentialIn)},
        {"OutExpo", Ease::OutExpo, of(E::exponentialOut)},
        {"InOutExpo", Ease::InOutExpo, of(E::exponentialInOut)},
        {"InCirc", Ease::InCirc, of(E::circularIn)},
        {"OutCirc", Ease::OutCirc, of(E::circularOut)},
        {"InOutCirc", Ease::InOutCirc, of(E::circularInOut)},
        {"Linear", Ease::Linear, of(E::linear)},
        {"InBounce", Ease::InBounce, of(E::bounceIn)},
        {"OutBounce", Ease::OutBounce, of(E::bounceOut)},
        {"InOutBounce", Ease::InOutBounce, of(E::bounceInOut)},
        {"InBack", Ease::InBack, of(E::backIn)},
        {"OutBack", Ease::OutBack, of(E::backOut)},
        {"InOutBack", Ease::InOutBack, of(E::backInOut)},
        {"InElastic", Ease::InElastic, of(E::elasticIn)},
        {"OutElastic", Ease::OutElastic, of(E::elasticOut)},
        {"InOutElastic", Ease::InOutElastic, of(E::elasticInOut)},
    };
    for (const auto& c : cases) {
        // The ends and the midpoint are left out, since In and Out curves meet at 0 and 1 and
        // InOut curves at 0.5, which would hide a mix-up. Times on both sides of 0.5 reach both
        // halves of the InOut curves.
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.85f}) {
            EXPECT_FLOAT_EQ(EaseValue(c.ease, t), c.f(t)) << c.name << " at " << t;
        }
    }
}

}  // namespace
