#pragma once

#include <base/engine/Object.h>
