#pragma once

#include <vector>

#include "rules/Cell.h"
