#pragma once
#include "platform/core/log.h"
