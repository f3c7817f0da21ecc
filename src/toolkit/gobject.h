// Kept for the files that include it by this name: the owners are in toolkit/owned.h.
#pragma once

#include "toolkit/owned.h"
