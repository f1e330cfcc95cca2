#pragma once

namespace pelto::ui {

// Marks a step of the start for the start-up benchmark (bench/compare.py --steps): with the
// environment variable PELTO_TRACE set, each mark writes "PELTO_TRACE <monotonic seconds> <step>"
// to the error output. Without it a mark costs one test of a flag.
void MarkStartStep(const char* step);

}  // namespace pelto::ui
