// A program that cannot start says why on its error stream, as "program: cannot start: reason",
// and ends with a failing status rather than an abort.
#pragma once

void ReportStartFailure(const char* reason);
