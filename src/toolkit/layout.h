// Reads a window layout: a key file with one group per component in creation order.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/form.h"

// Builds every component of the layout into the form. A kind, property or handler name that is
// not known is an error that names it (std::runtime_error).
void ReadLayout(TForm& form, const std::string& className, std::string_view text,
                const HandlerTable& handlers);

// Extra named data that a layout may refer to (pictures of picture boxes, menu glyphs). The data
// must stay for the whole run: a picture is decoded from it when first shown.
void RegisterLayoutPicture(const std::string& name, std::string_view png);
