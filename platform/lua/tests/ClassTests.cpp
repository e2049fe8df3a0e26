/*
 * Checks how C++ classes are bound to Lua by registering small native types, running script
 * snippets against them and comparing the text of the result or error. Most tests share a fixture
 * that binds a base and a derived class in a fresh state, then put native objects into script
 * globals as borrowed, watched or shared. The cases cover member lookup, argument checks, object
 * identity, lifetime, and containers crossing in both directions. The last tests build their own
 * state, for operators and for a base that was not registered.
 */
#include "platform/lua/Class.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using lua::LuaState;

enum class Mode { kOff = 0, kOn = 1 };

// The virtual destructor makes the type polymorphic, so the real class of an object can be found
// through a Node pointer. ObjectsKeepIdentityAndTheirMostDerivedClass depends on that.
class Node {
 public:
  virtual ~Node() = default;
  [[nodiscard]] std::string Describe() const { return "node " + name; }
  std::string name = "n";
  // Raised only by Counter's int constructor and not reset between tests, so its value depends on
  // which tests ran before. Scripts should compare it with a bound, not with an exact number.
  static int created;
};
int Node::created = 0;

class Counter : public Node {
 public:
  Counter() = default;
  explicit Counter(int start) : count_(start) { ++created; }
  int Add(int by) { return count_ += by; }
  [[nodiscard]] int Count() const { return count_; }
  void SetCount(int c) { count_ = c; }
  void Rename(const std::string& n, Mode m) { name = n + (m == Mode::kOn ? "+" : "-"); }
  void Fail() { throw std::runtime_error("native failure"); }
  // Takes and returns pointers that may be null, which lets the tests send nil through in both
  // directions: Pick(nil, counter) gives counter, Pick(nil, nil) gives nil.
  [[nodiscard]] static Counter* Pick(Counter* a, Counter* b) { return a != nullptr ? a : b; }
  float ratio = 0.5f;

 private:
  int count_ = 0;
};

int gLevel = 3;

struct ClassFixture : ::testing::Test {
  ClassFixture() {
    gLevel = 3;  // scripts change it; every test starts from the same value
    // Node has to be registered before Counter: Base skips a class that is not registered yet, and
    // Counter would then lack Describe, name and Hello.
    lua::Class<Node>(state, "Corvane.Node")
        .Method("Describe", &Node::Describe)
        .Property("name", &Node::name)
        .StaticProperty("created", &Node::created)
        .Static("Hello", [] { return std::string("hello"); })
        .Static("Fields", [] { return std::map<std::string, int>{{"a", 1}, {"b", 2}}; })
        .Static("ById", [] { return std::map<int, std::string>{{7, "seven"}, {-1, "minus"}}; });
    lua::Class<Counter>(state, "Corvane.Counter")
        .Base<Node>()
        .Constructor<int>()
        .Method("Add", &Counter::Add)
        .Method("Rename", &Counter::Rename)
        .Method("Fail", &Counter::Fail)
        .Property("count", &Counter::Count, &Counter::SetCount)
        .Property("readOnly", &Counter::Count)
        .Property("ratio", &Counter::ratio)
        .Static("Pick", &Counter::Pick)
        .Static("CountAll", [](const std::vector<Counter*>& all) { return static_cast<int>(all.size()); })
        .Static("CountSome",
                [](const std::optional<std::vector<Counter*>>& some) { return some ? static_cast<int>(some->size()) : -1; })
        .StaticProperty("level", &gLevel)
        .StaticProperty("doubled", [] { return gLevel * 2; });
    // The numbers repeat the values of Mode by hand, so a change to the enum has to be made here
    // too.
    lua::RegisterEnum(state, "Corvane.Mode", {{"kOff", 0}, {"kOn", 1}});
  }
  // Gives the text of the first returned value only, or an empty string if the script returns
  // nothing. A failure gives "error: " and the first line of the message, which drops a stack
  // trace that may follow; a message without a line break is kept whole.
  std::string Run(const std::string& code) {
    const lua::CallResult r = state.DoString(code);
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText()) : "error: " + r.error.substr(0, r.error.find('\n'));
  }
  LuaState state;
  // Starts at 10, the number behind the expected sums below: Add(5) gives 15, Add(1) gives 11.
  // Building it also raises Node::created, so that is at least 1 in every fixture test.
  Counter counter{10};
};

TEST_F(ClassFixture, ScriptsUseMethodsPropertiesStaticsAndBases) {
  state.Globals().Set("counter", lua::NativeObject::Borrow(&counter));
  struct Case {
    const char* code;
    const char* expected;
  };
  // The cases run in order on one state and one counter, so later results build on earlier ones.
  // The count goes 10 + 5 = 15, is set to 2, then 2 + 1 = 3, which the Add(counter, 0) case still
  // sees. Likewise level is set to 9 before doubled is expected to read 18. Moving or removing a
  // case can break those after it.
  const std::vector<Case> cases = {
      {"return counter:Add(5)", "15"},
      {"return counter.count", "15"},
      {"counter.count = 2 return counter:Add(1)", "3"},
      {"return counter.ratio", "0.5"},
      {"counter.ratio = 0.25 return counter.ratio", "0.25"},
      {"counter:Rename('x', Corvane.Mode.kOn) return counter.name", "x+"},
      {"return counter:Describe()", "node x+"},
      {"return Corvane.Counter.Hello()", "hello"},
      {"local f = Corvane.Node.Fields() return f.a + f.b", "3"},
      {"local m = Corvane.Node.ById() return m[7] .. m[-1] .. tostring(m['7'])", "sevenminusnil"},
      {"return Corvane.Counter.level", "3"},
      {"Corvane.Counter.level = 9 return Corvane.Counter.level", "9"},
      {"return Corvane.Counter.doubled", "18"},
      {"return Corvane.Counter.Pick(nil, counter) == counter", "true"},
      {"return Corvane.Counter.Pick(nil, nil) == nil", "true"},
      {"return counter.unknown == nil", "true"},
      {"local c = Corvane.Counter.New(4) return c:Add(1)", "5"},
      {"return Corvane.Counter.Add(counter, 0)", "3"},  // methods read through the class table too
      {"return Corvane.Counter.Describe == counter.Describe and Corvane.Node.Add == nil", "true"},
      {"return Corvane.Counter.created == Corvane.Node.created and Corvane.Node.created > 0", "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // The scripts worked on this very object, not on a copy, so the last count and ratio they set
  // show up here.
  EXPECT_EQ(counter.Count(), 3);
  EXPECT_FLOAT_EQ(counter.ratio, 0.25f);
  EXPECT_EQ(gLevel, 9);
}

TEST_F(ClassFixture, WrongArgumentsRaiseClearErrors) {
  state.Globals().Set("counter", lua::NativeObject::Borrow(&counter));
  Node node;
  state.Globals().Set("node", lua::NativeObject::Borrow(&node));
  struct Case {
    const char* code;
    const char* expected;
  };
  // Arguments are numbered without self, so the value in counter:Add('x') is #1. With a dot
  // instead of a colon the 5 of counter.Add(5) lands in the place of self and is reported as such.
  // A fraction such as 1.5 is refused for an int, not cut down to 1, and a value assigned to a
  // property counts as argument #1.
  const std::vector<Case> cases = {
      {"counter:Add('x')", "bad argument #1 to 'Corvane.Counter:Add' (integer expected, got string)"},
      {"counter:Add(1.5)", "bad argument #1 to 'Corvane.Counter:Add' (integer expected, got number)"},
      {"counter:Add()", "bad argument #1 to 'Corvane.Counter:Add' (integer expected, got no value)"},
      {"counter.Add(5)", "bad self to 'Corvane.Counter:Add' (Corvane.Counter expected, got number)"},
      {"node.Add = 1", "Corvane.Node has no member 'Add'"},
      {"counter.Add(node, 1)", "bad self to 'Corvane.Counter:Add' (Corvane.Counter expected, got Corvane.Node)"},
      {"counter:Rename('x', 'on')", "bad argument #2 to 'Corvane.Counter:Rename' (enum value expected, got string)"},
      {"counter.count = 'many'", "bad argument #1 to 'Corvane.Counter:count' (integer expected, got string)"},
      {"counter.readOnly = 1", "property 'readOnly' of Corvane.Counter is read-only"},
      {"Corvane.Counter.doubled = 1", "property 'doubled' of Corvane.Counter is read-only"},
      {"counter.nothing = 1", "Corvane.Counter has no member 'nothing'"},
      {"Corvane.Counter.Pick(1, nil)", "bad argument #1 to 'Corvane.Counter.Pick' (Corvane.Counter expected, got number)"},
      {"counter:Fail()", "Corvane.Counter:Fail: native failure"},
      {"Corvane.Counter.CountAll({counter, 1})", "bad argument #1 to 'Corvane.Counter.CountAll' (table of Corvane.Counter expected, got table)"},
      {"Corvane.Counter.CountSome({1})", "bad argument #1 to 'Corvane.Counter.CountSome' (table of Corvane.Counter or nil expected, got table)"},
  };
  for (const Case& c : cases) {
    const std::string got = Run(c.code);
    // Searches for the message instead of comparing it whole, because Run puts "error: " in front
    // of it.
    EXPECT_NE(got.find(c.expected), std::string::npos) << c.code << " -> " << got;
  }
  EXPECT_EQ(Run("return counter:Add(0)"), "10") << "failed calls changed nothing";
  EXPECT_EQ(Run("return Corvane.Counter.CountAll({counter, counter})"), "2");
  // Two results joined as text: -1 for the nil that becomes an empty optional, then 1 for the
  // table with one object.
  EXPECT_EQ(Run("return Corvane.Counter.CountSome(nil) .. Corvane.Counter.CountSome({counter})"), "-11");
}

TEST_F(ClassFixture, ObjectsKeepIdentityAndTheirMostDerivedClass) {
  Node* asBase = &counter;
  state.Globals().Set("a", lua::NativeObject::Borrow(&counter));
  state.Globals().Set("b", lua::NativeObject::Borrow(asBase));
  // rawequal skips any __eq metamethod, so true means that both globals hold one and the same
  // script object, although the pointers were lent separately and as different types.
  EXPECT_EQ(Run("return rawequal(a, b)"), "true");
  EXPECT_EQ(Run("return b:Add(1)"), "11") << "a base pointer still shows the derived class";
  EXPECT_EQ(Run("return tostring(b):match('^Corvane.Counter') ~= nil"), "true");
}

TEST_F(ClassFixture, WatchedObjectReadsAsDestroyedOnceItsTokenExpires) {
  // The token has no tie to the counter itself; it merely stands for its lifetime. That lets the
  // test end the watch while the object still exists.
  auto token = std::make_shared<int>(0);
  state.Globals().Set("w", lua::NativeObject::Watch(&counter, token));
  EXPECT_EQ(Run("return w:Add(1)"), "11");
  token.reset();
  EXPECT_NE(Run("return w:Add(1)").find("got destroyed Corvane.Counter"), std::string::npos);
  // Still 11, from the call before the reset: the refused call did not reach Add.
  EXPECT_EQ(counter.Count(), 11);
}

struct Link {
  bool alive = true;
};
struct Widget {
  // Held by shared_ptr so that a guard can keep the flag readable after the widget itself is gone.
  std::shared_ptr<Link> link = std::make_shared<Link>();
  [[nodiscard]] int Value() const { return 1; }
};
struct Gadget : Widget {};
// Hands out the link, not the widget. Whoever holds the result can ask about the widget's state
// without touching the widget's memory.
std::shared_ptr<const void> WidgetGuard(Widget* w) { return w->link; }
// The cast is only valid for a pointer that came from WidgetGuard. The two functions have to agree
// on Link, since const void hides the type from the compiler.
bool WidgetAlive(const void* guard) { return static_cast<const Link*>(guard)->alive; }

TEST_F(ClassFixture, GuardedClassesAndTheirSubclassesReadAsDestroyed) {
  lua::Class<Widget>(state, "Widget").Guard<&WidgetGuard, &WidgetAlive>().Method("Value", &Widget::Value);
  // Gadget names no guard of its own; it has to get Widget's through Base.
  lua::Class<Gadget>(state, "Gadget").Base<Widget>();
  Gadget gadget;
  state.Globals().Set("g", lua::NativeObject::Borrow(&gadget));
  EXPECT_EQ(Run("return g:Value()"), "1");
  // The gadget still exists here, so the flag alone makes it read as destroyed. The message then
  // names two classes: Widget, which owns the method, and Gadget, the class of the object.
  gadget.link->alive = false;
  EXPECT_NE(Run("return g:Value()").find("bad self to 'Widget:Value' (Widget expected, got destroyed Gadget)"),
            std::string::npos);
  EXPECT_EQ(Run("return tostring(g)"), "destroyed Gadget");
}

TEST_F(ClassFixture, SharedObjectsLiveWhileScriptsHoldThem) {
  auto shared = std::make_shared<Counter>(1);
  std::weak_ptr<Counter> watch = shared;
  // Moving the pointer in leaves the script side as the only owner, since the weak_ptr does not
  // count. The first Collect must therefore spare the object while the global s refers to it, and
  // the second must free it once s is nil.
  state.Globals().Set("s", lua::NativeObject::Share(std::move(shared)));
  state.Collect();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(Run("s = nil return 0"), "0");
  state.Collect();
  EXPECT_TRUE(watch.expired());
}

TEST_F(ClassFixture, SharedObjectsReadBackAsSharedOwnership) {
  std::shared_ptr<Counter> kept;
  // Registering the class a second time adds to it. The lambda stays in the fixture's state, which
  // outlives the local kept it refers to, so Keep may only be called within this test body.
  lua::Class<Counter>(state, "Corvane.Counter").Static("Keep", [&kept](std::shared_ptr<Counter> c) {
    kept = std::move(c);
    return kept != nullptr;
  });
  auto shared = std::make_shared<Counter>(1);
  // Taken before the move empties shared. Comparing it with kept later proves that the same object
  // came back and not a copy.
  Counter* raw = shared.get();
  state.Globals().Set("s", lua::NativeObject::Share(std::move(shared)));
  state.Globals().Set("borrowed", lua::NativeObject::Borrow(&counter));
  EXPECT_EQ(Run("return Corvane.Counter.Keep(s)"), "true");
  EXPECT_EQ(kept.get(), raw);
  // Nil arrives as an empty shared_ptr, which replaces the one in kept, hence false.
  EXPECT_EQ(Run("s = nil return Corvane.Counter.Keep(nil)"), "false");
  EXPECT_NE(Run("return Corvane.Counter.Keep(borrowed)").find("(shared Corvane.Counter or nil expected"),
            std::string::npos);
}

TEST_F(ClassFixture, MembersAreFoundByNameWithoutCallingGetters) {
  lua::RegisterConstants(state, "Corvane.Names", {{"Main", "MainGame"}});
  struct Case {
    const char* path;
    const char* member;
    bool found;
  };
  // Besides a class's own members, this covers inherited ones, enum values, constants, and a class
  // as a member of its namespace table. A table that does not exist gives false, not an error.
  const std::vector<Case> cases = {
      {"Corvane.Counter", "Add", true},       {"Corvane.Counter", "count", true},
      {"Corvane.Counter", "ratio", true},     {"Corvane.Counter", "New", true},
      {"Corvane.Counter", "level", true},     {"Corvane.Counter", "Describe", true},  // from the base
      {"Corvane.Counter", "Hello", true},     {"Corvane.Counter", "created", true},
      {"Corvane.Counter", "Missing", false},  {"Corvane.Mode", "kOn", true},
      {"Corvane.Mode", "kMaybe", false},      {"Corvane.Names", "Main", true},
      {"Corvane.Nothing", "Add", false},      {"Corvane", "Counter", true},
  };
  const int levelBefore = gLevel;
  for (const Case& c : cases) EXPECT_EQ(lua::HasMember(state, c.path, c.member), c.found) << c.path << "." << c.member;
  EXPECT_EQ(gLevel, levelBefore);
  EXPECT_TRUE(lua::HasTable(state, "Corvane.Counter"));
  EXPECT_TRUE(lua::HasTable(state, "Corvane.Names"));
  EXPECT_FALSE(lua::HasTable(state, "Corvane.Nothing"));
  EXPECT_FALSE(lua::HasTable(state, "Corvane.Names.Main")) << "a text is no table";
  EXPECT_EQ(Run("return Corvane.Names.Main"), "MainGame");
}

std::string Version() { return "v2"; }

TEST_F(ClassFixture, StaticsThroughAFunctionAndSharedObjectsReadBack) {
  lua::Class<Counter>(state, "Corvane.Counter")
      .StaticProperty("version", &Version)
      .Static("Keep", [](std::shared_ptr<Counter> c) { return c ? c->Count() : -1; });
  EXPECT_EQ(Run("return Corvane.Counter.version"), "v2");
  // An object made by New converts to a shared_ptr, unlike the borrowed counter below.
  EXPECT_EQ(Run("return Corvane.Counter.Keep(Corvane.Counter.New(7))"), "7");
  EXPECT_EQ(Run("return Corvane.Counter.Keep(nil)"), "-1");
  state.Globals().Set("counter", lua::NativeObject::Borrow(&counter));
  EXPECT_NE(Run("return Corvane.Counter.Keep(counter)").find("bad argument #1"), std::string::npos)
      << "a borrowed object has no owner to share";
}

TEST_F(ClassFixture, DictionariesCrossAsTables) {
  state.Globals().Set("d", std::map<std::string, int>{{"a", 1}, {"b", 2}});
  EXPECT_EQ(Run("return d.a + d.b"), "3");
  // Lua finds table keys by raw identity, so the lookup below works only if the key made from the
  // pointer here and the object lent on the next line are the same script object.
  state.Globals().Set("byObject", std::map<Counter*, bool>{{&counter, true}});
  state.Globals().Set("counter", lua::NativeObject::Borrow(&counter));
  EXPECT_EQ(Run("return byObject[counter]"), "true");

  // Back from the scripts: every entry; one of another type refuses the table.
  std::map<int, Counter*> read;
  lua::Class<Node>(state, "Corvane.Node").Static("Take", [&read](const std::map<int, Counter*>& m) {
    read = m;
    return static_cast<int>(m.size());
  });
  // The keys leave gaps and are out of order, so a reader that counted up from 1 and stopped at
  // the first hole would miss 3 and 20.
  EXPECT_EQ(Run("return Corvane.Node.Take({[3] = counter, [1] = counter, [20] = counter})"), "3");
  EXPECT_EQ(read, (std::map<int, Counter*>{{1, &counter}, {3, &counter}, {20, &counter}}));
  EXPECT_EQ(Run("return Corvane.Node.Take({})"), "0");
  EXPECT_TRUE(read.empty());
  EXPECT_NE(Run("return Corvane.Node.Take({[1] = counter, x = counter})").find("bad argument #1"),
            std::string::npos);
  EXPECT_NE(Run("return Corvane.Node.Take({[1] = 5})").find("bad argument #1"), std::string::npos);
  // The empty table two steps earlier cleared read. It is still empty because a refused argument
  // keeps the lambda from running at all, even where one entry was valid.
  EXPECT_TRUE(read.empty()) << "a refused table leaves nothing behind";
}

}  // namespace

namespace {

TEST_F(ClassFixture, SharedArgumentsShareOwnershipWithScripts) {
  std::shared_ptr<Counter> kept;
  lua::Class<Node>(state, "Corvane.Node").Static("Keep", [&kept](std::shared_ptr<Counter> c) {
    kept = std::move(c);
    return kept != nullptr;
  });
  Counter borrowed(5);
  state.Globals().Set("b", lua::NativeObject::Borrow(&borrowed));
  EXPECT_EQ(Run("local c = Corvane.Counter.New(7) return Corvane.Node.Keep(c)"), "true");
  // The script's local c is out of reach by now, so after this collection kept is what holds the
  // object.
  state.Collect();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Count(), 7);  // alive after the script let go of it
  EXPECT_EQ(Run("return Corvane.Node.Keep(nil)"), "false");
  EXPECT_NE(Run("return Corvane.Node.Keep(b)").find("shared Corvane.Counter or nil expected"), std::string::npos);
}

}  // namespace

namespace {

// A value type with operators: its objects and plain numbers mix in arithmetic.
struct Cents {
  int value = 0;
};

// Accepts either operand form: a number, whose fraction is cut off (2.9 becomes 2), or a Cents
// object. Anything else, including an object of another class, throws, and the binding turns that
// into a script error.
Cents CentsOf(const lua::LuaValue& v) {
  if (const double* n = v.TryGet<double>()) return Cents{static_cast<int>(*n)};
  const lua::NativeObject* o = v.TryGet<lua::NativeObject>();
  const Cents* c = o != nullptr ? o->As<Cents>() : nullptr;
  if (c == nullptr) throw std::runtime_error("Cents or number expected");
  return *c;
}

TEST(ClassMeta, OperatorsReachTheObjectsMetamethods) {
  LuaState state;
  // Lua calls __add when either side has it, so both parameters are general values and go through
  // CentsOf: 1 + New(3) gives 4, then + 4 gives 8. For a unary minus Lua passes a second operand
  // too, which __unm takes and ignores. __eq and __lt are only used here between two Cents and can
  // name the type directly.
  lua::Class<Cents>(state, "Cents")
      .Static("New", [](int v) { return Cents{v}; })
      .Property("value", &Cents::value)
      .Meta("__add", [](const lua::LuaValue& a, const lua::LuaValue& b) { return Cents{CentsOf(a).value + CentsOf(b).value}; })
      .Meta("__unm", [](const Cents& a, const lua::LuaValue&) { return Cents{-a.value}; })
      .Meta("__eq", [](const Cents& a, const Cents& b) { return a.value == b.value; })
      .Meta("__lt", [](const Cents& a, const Cents& b) { return a.value < b.value; });
  // Unlike the fixture's Run, this throws if a script succeeds without returning a value, so each
  // snippet has to return one. Only the first is looked at.
  const auto run = [&](const std::string& code) {
    const lua::CallResult r = state.DoString(code);
    return r.ok ? r.values.at(0).ToText() : "error: " + r.error.substr(0, r.error.find('\n'));
  };
  EXPECT_EQ(run("return (Cents.New(2) + Cents.New(3)).value"), "5");
  EXPECT_EQ(run("return (1 + Cents.New(3) + 4).value"), "8");
  EXPECT_EQ(run("return (-Cents.New(3)).value"), "-3");
  EXPECT_EQ(run("return Cents.New(3) == Cents.New(3), Cents.New(3) ~= Cents.New(4)"), "true");
  EXPECT_EQ(run("return Cents.New(3) < Cents.New(4) and not (Cents.New(4) < Cents.New(3))"), "true");
  EXPECT_NE(run("return Cents.New(1) + 'x'").find("Cents or number expected"), std::string::npos);
}

// Uses a state of its own because the fixture would already have registered Node. The inherited
// Describe then reads as nil without an error, while the constructor and Add work as usual: 1 + 2
// = 3.
TEST(ClassBase, ABaseNotYetRegisteredIsSkippedAndTheClassStillWorks) {
  LuaState state;
  lua::Class<Counter>(state, "Counter").Base<Node>().Constructor<int>().Method("Add", &Counter::Add);
  const lua::CallResult r = state.DoString("local c = Counter.New(1); return c:Add(2), c.Describe == nil");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.values[0].ToText(), "3");
  EXPECT_EQ(r.values[1].ToText(), "true");
}

}  // namespace
