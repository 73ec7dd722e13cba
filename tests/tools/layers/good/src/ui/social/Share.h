#pragma once

#include "Link.h"
