#pragma once
// A binding step: what one library adds to a new script state, its native classes and functions.
// The start-up hands LuaManager an ordered list of steps (LuaManager::bindingSteps), and each state
// the manager makes runs them in that order.
//
// The contract for a library that offers one:
// - One function per library, `Bind<Library>ScriptClasses(::lua::LuaState&)`, kept with the
//   library's other bindings (framework/bindings/ for the framework).
// - It runs once per state, on the main thread, while the state is made: the standard and native
//   libraries are open, no script has run yet, and every step before it in the list has run. It may
//   derive from the classes those steps bound (the framework's step, always first, binds the engine
//   classes and Base, Manager and View) and add to their class tables: binding a script name again
//   extends that class.
// - It only binds: it runs no script, keeps no reference to the state and leaves the stack as it
//   found it.
// - The list follows the libraries' dependencies: a library's step comes after the steps of the
//   libraries it builds on, so the libraries above the framework append theirs after the framework's.
#include "platform/lua/LuaState.h"

namespace Corvane {

using ScriptBindingStep = void (*)(::lua::LuaState& state);

}  // namespace Corvane
