#include "support/Fake.h"
#include "ui/screens/Hud.h"
