#pragma once

#include <SDL.h>
#include <vector>
#include "base/engine/Object.h"
