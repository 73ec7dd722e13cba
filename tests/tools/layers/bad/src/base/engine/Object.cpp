#include "base/util/Helper.h"
