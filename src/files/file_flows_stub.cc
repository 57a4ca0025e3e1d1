#include "files/file_flows.h"

namespace rwm {

// Placeholders until the edit and append flows are built.
State editFlow(Program&, EditEntry) { return State::AbortEnd; }
State appendFlow(Program&) { return State::AbortEnd; }

}  // namespace rwm
