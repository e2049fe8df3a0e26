#pragma once
// Printers for the frame dump: the game's enumerations print as their member names (a value outside
// the members as its number), its typed asset references in the framework's asset form, and each of
// its components field by field in serialised order ("{name: value, ...}"): SimFixed as a decimal,
// SimBool as true / false, entities in the framework's form, heap lists as "[...]" and dictionaries
// as "{key: value, ...}" with their elements in order (an unallocated one as "unallocated"),
// vectors as "(x, y, z)", nested records in braces.
#include "platform/simfw/frame/FramePrinter.h"

namespace Sim {

struct FramePrinterGen {
  static void Register(simfw::FramePrinter& printer);
};

}  // namespace Sim
