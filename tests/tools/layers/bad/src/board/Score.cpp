#include "ui/screens/Hud.h"
