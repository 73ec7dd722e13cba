#include "ui/social/Share.h"
#include "ui/screens/Hud.h"
