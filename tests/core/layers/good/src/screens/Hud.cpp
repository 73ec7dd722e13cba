#include "screens/Hud.h"
#include "progress/Score.h"
