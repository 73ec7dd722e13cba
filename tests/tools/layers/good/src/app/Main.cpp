#include "Embed.h"
#include "ui/screens/Hud.h"
