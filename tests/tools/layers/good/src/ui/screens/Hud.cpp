#include "ui/screens/Hud.h"

#include "ui/social/Share.h"
