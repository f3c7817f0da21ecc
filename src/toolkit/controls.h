// Every kind of component, for code that handles them all.
#pragma once

#include "toolkit/control.h"
#include "toolkit/controls-extra.h"
#include "toolkit/controls-standard.h"
#include "toolkit/menus.h"
#include "toolkit/timer.h"
