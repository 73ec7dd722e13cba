#pragma once

#include "base/util/Helper.h"
