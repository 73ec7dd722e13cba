#include "Embed.h"
#include "Tool.h"
#include "board/Gone.h"
