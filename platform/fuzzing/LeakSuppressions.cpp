// The leak checker scans the C heap, not LuaJIT's own script heap: the encode buffers of the two
// cjson modules, held by their configs in the script heap from the state's start to its close, read
// as leaked whenever a check runs in between.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT: the sanitizer's hook name
  return "leak:liblua5.1-cjson.so\n";
}
