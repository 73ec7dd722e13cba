#pragma once

#include "base/util/Helper.h"
#pragma once

#include "rules/Board.h"
