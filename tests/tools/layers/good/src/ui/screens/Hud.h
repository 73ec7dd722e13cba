#pragma once

#include <vector>

#include "board/Score.h"
