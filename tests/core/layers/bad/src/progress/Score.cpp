#include "screens/Hud.h"
