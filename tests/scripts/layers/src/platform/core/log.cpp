#include "platform/core/log.h"
#include "platform/ui/button.h"  // up a layer, on purpose
