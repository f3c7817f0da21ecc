#pragma once

#include <map>
#include <string>

#include "toolkit/types.h"

// The handler table of a window class: each name that a layout may bind to an event.
struct HandlerTable {
  std::map<std::string, TNotifyEvent> notify;
  std::map<std::string, TKeyPressEvent> keyPress;
  std::map<std::string, TCloseEvent> close;
};
