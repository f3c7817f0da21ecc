"""Stands in for a screen reader on the accessibility bus: registers for the events that one
follows, so that the program's accessibility bridge sends them, and reads the name of what
takes the focus."""
import pyatspi


def heard(event):
    if event.type.startswith("focus") or event.type.startswith("object:state-changed:focused"):
        event.source.name


pyatspi.Registry.registerEventListener(
    heard, "focus:", "object:state-changed", "object:children-changed",
    "object:property-change:accessible-name", "object:text-changed", "object:selection-changed",
    "window:activate")
pyatspi.Registry.start()
