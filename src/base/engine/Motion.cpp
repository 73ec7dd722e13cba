/*
 * Keeps one process-wide flag, false until SetReduced changes it.
 */
#include "base/engine/Motion.h"

namespace engine {

namespace {

bool reduced = false;

}  // namespace

bool Motion::Reduced() {
    return reduced;
}

void Motion::SetReduced(bool r) {
    reduced = r;
}

}  // namespace engine
