// The GTK+ 2 widget set: shows the component model in real widgets and turns real input into
// the model's events.
#pragma once

#include <memory>

#include "toolkit/application.h"

std::unique_ptr<WidgetSet> CreateGtk2WidgetSet(int* argc, char*** argv);
