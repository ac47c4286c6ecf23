// The rich-text package of the script bindings. Every bound function checks its arguments
// first, as tolua++ does (self, each argument's type, nothing beyond the last), raising the
// package's errors before anything is changed; then it converts, calls and pushes.
//
// Errors unwind with longjmp: a function raises them only while no C++ object with a
// destructor is alive in its frame.
#include "bindings/RichTextBindings.h"

#include "bindings/BindingSupport.h"

extern "C" {
#include <lua.h>
}
#include <tolua++.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "Source/GUI/RichElement.h"
#include "Source/GUI/RichLabel.h"
#include "Source/GUI/RichText.h"
#include "engine/core/input/CCEvent.h"
#include "engine/core/input/CCTouch.h"
#include "engine/lua/CCLuaStack.h"
#include "engine/lua/LuaEngineObjects.h"

namespace lmbindings {

namespace {

using namespace cocos2d;
using namespace cocos2d::ui;

// The callable a rich-text link runs, given one string by value. Lua sees it as an opaque
// userdata, so this package can pass a callback from one place to another but offers no entry that
// builds or calls one.
typedef std::function<void(std::string)> LinkCallback;
// Used both in registerTypes and in the argument check of link_setTouchCallBack. tolua++ tells
// types apart by comparing such names as text, so code that pushes a LinkCallback has to spell it
// exactly like this, spaces included.
const char* const kLinkCallbackType = "std::function<void(std::string)>";

// --- entries common to the classes

// Engine classes: the name under which Lua knows them.
struct UnderlineT {
  typedef UnderlineNode type;
  // The name has to equal the one given to registerTypes and tolua_cclass for the class. Carrying
  // it beside the C++ type lets collectEngineObject, commonEntries and elementCreate take a single
  // template argument, so a type cannot be paired with another class's name.
  static constexpr const char* name = "UnderlineNode";
};
struct RichLabelT {
  typedef RichLabel type;
  static constexpr const char* name = "RichLabel";
};
// The common base of the text, image, link, break and custom elements. It gets the common entries
// but no create of its own, and insertElement, pushBackElement and removeElement ask for this
// type, so a script can hand them any of the derived elements.
struct ElementT {
  typedef RichElement type;
  static constexpr const char* name = "RichElement";
};
struct TextT {
  typedef RichElementText type;
  static constexpr const char* name = "RichElementText";
};
struct ImageT {
  typedef RichElementImage type;
  static constexpr const char* name = "RichElementImage";
};
struct LinkT {
  typedef RichElementLink type;
  static constexpr const char* name = "RichElementLink";
};
struct BreakT {
  typedef RichElementBreak type;
  static constexpr const char* name = "RichElementBreak";
};
// Unlike the other concrete elements this one is not made through elementCreate, because its
// create takes the node to wrap; see custom_create.
struct CustomT {
  typedef RichElementCustomNode type;
  static constexpr const char* name = "RichElementCustomNode";
};
struct RichTextT {
  typedef RichText type;
  static constexpr const char* name = "RichText";
};
// Touch and event are bound with the common entries so that a script can hold the two objects that
// the touch handlers of RichLabel take.
struct TouchT {
  typedef CCTouch type;
  static constexpr const char* name = "CCTouch";
};
struct EventT {
  typedef CCEvent type;
  static constexpr const char* name = "CCEvent";
};

// --- structures: CCSize, CCPoint, CCRect, the colours

template <typename V>
int collectValue(lua_State* L) {
  // Runs as the class's collector, so there is no argument check: the value at slot 1 is the
  // userdata being collected. V has to be the type the object was allocated as in newValue, which
  // is why openStructures instantiates it per structure. Deleting a null pointer does nothing.
  delete toUser<V>(L, 1);
  return 0;
}

// The script's explicit delete, the counterpart of new. It shares the object's memory with the
// collector path, so it has to take the object away from Lua as well as free it.
template <typename V>
int deleteValue(lua_State* L, const char* type) {
  // A call without a self ends quietly here, before the type check could raise an error for it.
  if (noSelf(L)) return 0;
  Check c(L);
  if (!c.self(type).end(2).ok()) return c.fail("delete");
  V* self = toUser<V>(L, 1);
  if (!self) return invalidSelf(L, "delete");
  // The order matters: self has already been read out, the userdata then lets go of the object,
  // and the memory is freed last. Freed first, the object would for a moment still be reachable
  // from Lua through a dangling pointer.
  releaseBox(L, 1);
  delete self;
  return 0;
}

// A structure made from up to four optional numbers.
template <typename V, int N, bool Local>
int newValue(lua_State* L, const char* type, V (*make)(const double*)) {
  // Slot 1 holds the class table, so number i sits in slot 2 + i and slot 2 + N has to be empty.
  // For a size (N = 2) the numbers are in slots 2 and 3, and a value in slot 4 is refused. The
  // checks come before the allocation, so a refused call leaves no object behind.
  Check c(L);
  c.table(type);
  for (int i = 0; i < N; ++i) c.optNumber(2 + i);
  if (!c.end(2 + N).ok()) return c.fail(Local ? "new_local" : "new");
  // Four is the largest N in use, and N may not exceed it. Numbers left out become 0:
  // CCSize:new(5) fills the array with 5, 0, 0, 0 and gives a size of 5 by 0.
  double n[4] = {0, 0, 0, 0};
  for (int i = 0; i < N; ++i) n[i] = tolua_tonumber(L, 2 + i, 0);
  tolua_pushusertype(L, new V(make(n)), type);
  // This is where the two kinds part. A local object is registered with the garbage collector,
  // which frees it through collectValue once the script drops it. The other kind is only marked as
  // made by the script and lives until the script calls delete.
  if (Local) {
    tolua_register_gc(L, lua_gettop(L));
  } else {
    markScriptMade(L, lua_gettop(L));
  }
  return 1;
}

// Makes a Lua number fit a float. NaN becomes 0, and a magnitude beyond FLT_MAX is bounded before
// the cast, because converting an out-of-range double to float is undefined in C++.
float f(double v) { return v != v ? 0.f : static_cast<float>(clamped(v, FLT_MAX)); }
// Keeps the low eight bits, so values wrap and do not saturate: 255 stays 255, 256 becomes 0, 300
// (0x12C) becomes 44 and -1 becomes 255. Fractions are dropped first. The bound of 4e18 lies below
// the largest long long, about 9.2e18, so the integer conversion stays in range.
GLubyte b(double v) { return static_cast<GLubyte>(static_cast<long long>(clamped(v, 4e18)) & 0xFF); }
// The make functions read the array newValue filled, and each must read no more entries than the N
// it is paired with below, as later ones hold only the zero default.
CCSize makeSize(const double* n) { return CCSize(f(n[0]), f(n[1])); }
CCPoint makePoint(const double* n) { return CCPoint(f(n[0]), f(n[1])); }
CCRect makeRect(const double* n) { return CCRect(f(n[0]), f(n[1]), f(n[2]), f(n[3])); }
ccColor3B makeColor3(const double* n) { return ccc3(b(n[0]), b(n[1]), b(n[2])); }
// Alpha is an ordinary optional number here and also defaults to 0, so ccColor4B(255, 0, 0) gives
// a red with alpha 0. A script that wants an opaque colour has to pass the fourth number.
ccColor4B makeColor4(const double* n) { return ccc4(b(n[0]), b(n[1]), b(n[2]), b(n[3])); }

// For each structure the wrappers bind together the C++ type, the count of numbers, the Lua name
// and the make function. The name must be the same in new, new_local and delete, since delete
// checks the object against the name it was pushed under.
int newSize(lua_State* L) { return newValue<CCSize, 2, false>(L, "CCSize", makeSize); }
int newSizeLocal(lua_State* L) { return newValue<CCSize, 2, true>(L, "CCSize", makeSize); }
int deleteSize(lua_State* L) { return deleteValue<CCSize>(L, "CCSize"); }
int newPoint(lua_State* L) { return newValue<CCPoint, 2, false>(L, "CCPoint", makePoint); }
int newPointLocal(lua_State* L) { return newValue<CCPoint, 2, true>(L, "CCPoint", makePoint); }
int deletePoint(lua_State* L) { return deleteValue<CCPoint>(L, "CCPoint"); }
int newRect(lua_State* L) { return newValue<CCRect, 4, false>(L, "CCRect", makeRect); }
int newRectLocal(lua_State* L) { return newValue<CCRect, 4, true>(L, "CCRect", makeRect); }
int deleteRect(lua_State* L) { return deleteValue<CCRect>(L, "CCRect"); }
int newColor3(lua_State* L) { return newValue<ccColor3B, 3, false>(L, "ccColor3B", makeColor3); }
int newColor3Local(lua_State* L) { return newValue<ccColor3B, 3, true>(L, "ccColor3B", makeColor3); }
int deleteColor3(lua_State* L) { return deleteValue<ccColor3B>(L, "ccColor3B"); }
int newColor4(lua_State* L) { return newValue<ccColor4B, 4, false>(L, "ccColor4B", makeColor4); }
int newColor4Local(lua_State* L) { return newValue<ccColor4B, 4, true>(L, "ccColor4B", makeColor4); }
int deleteColor4(lua_State* L) { return deleteValue<ccColor4B>(L, "ccColor4B"); }

// The type names of the structures, for the check of a field's object.
template <typename V>
const char* const kFieldType = nullptr;
// A structure whose fields are bound through fieldSelf needs a specialization here. Without one
// the name stays null, and there would be no type to check the object against.
template <>
const char* const kFieldType<CCSize> = "CCSize";
template <>
const char* const kFieldType<CCPoint> = "CCPoint";
template <>
const char* const kFieldType<CCRect> = "CCRect";
template <>
const char* const kFieldType<ccColor3B> = "ccColor3B";
template <>
const char* const kFieldType<ccColor4B> = "ccColor4B";

// The structure whose field a script reads or writes (a getter or setter called straight from
// the class's tables may be given any value); null after raising when there is none. A field is
// read from a constant structure too (one a method hands out as a reference into its object),
// written only in one that is not.
template <typename V>
V* fieldSelf(lua_State* L, const char* name, bool reading = false) {
  // For writing, the plain type name is asked for. An object pushed as constant does not carry
  // that type, so an assignment to one of its fields is refused.
  if (!reading) return memberSelf<V>(L, kFieldType<V>, name);
  // For reading, the constant name is asked for. tolua++ registers a type together with its
  // constant form and counts the plain type as derived from it, so a CCSize passes for a const
  // CCSize but not the other way round. One check thus admits both.
  const std::string constant = std::string("const ") + kFieldType<V>;
  return memberSelf<V>(L, constant.c_str(), name);
}

// The number assigned to a field; false after raising when the value is something else.
bool assignedRichNumber(lua_State* L, double* value) {
  // The assigned value is in slot 2, after the object. tolua++ follows Lua's own notion of a
  // number, so a numeric string passes as well: assigning "12" stores 12. The leading #v in the
  // message makes tolua++ add the type it found and the type it expected.
  tolua_Error err{};
  if (!tolua_isnumber(L, 2, 0, &err)) {
    tolua_error(L, "#vinvalid type in variable assignment.", &err);
    return false;
  }
  *value = tolua_tonumber(L, 2, 0);
  return true;
}

// A field of a structure as a Lua variable.
template <typename V, typename F, F V::*Member, const char* Name>
int getField(lua_State* L) {
  // Passing true asks for read access, which lets constant structures through; the setter below
  // leaves the flag at its default and gets the stricter check.
  V* self = fieldSelf<V>(L, Name, true);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(self->*Member));
  return 1;
}

// The counterpart of getField. The object is tested before the value, so a call with both wrong
// raises the error about the object, and the member is written only when both are good.
template <typename V, typename F, F V::*Member, const char* Name>
int setField(lua_State* L) {
  V* self = fieldSelf<V>(L, Name);
  double v = 0;
  if (!self || !assignedRichNumber(L, &v)) return 0;
  // The size of the field selects the conversion: one-byte colour channels wrap through b, floats
  // are bounded through f. Setting r to 300 stores 44, while setting width to 300 stores 300. Both
  // branches are widened to double to give the conditional one type, and the outer cast then loses
  // nothing, as the value already fits F.
  self->*Member = static_cast<F>(sizeof(F) == 1 ? static_cast<double>(b(v)) : static_cast<double>(f(v)));
  return 0;
}

// The names are arrays and not plain literals because they serve as template arguments: C++ does
// not accept a string literal there, but does accept the address of a constant with static
// storage. The same array also goes to tolua_variable, so the registered name and the one in error
// messages agree.
constexpr char kWidth[] = "width";
constexpr char kHeight[] = "height";
constexpr char kX[] = "x";
constexpr char kY[] = "y";
constexpr char kR[] = "r";
constexpr char kG[] = "g";
constexpr char kB[] = "b";
constexpr char kA[] = "a";

// A rectangle's corner and size read and written as its four numbers x, y, width, height.
template <float& (*Field)(CCRect&), const char* Name>
int getRectField(lua_State* L) {
  // Field takes the place of a member pointer: a pointer to member cannot reach into a nested
  // structure such as origin.x, so a function returning a reference is passed as the template
  // argument instead.
  CCRect* self = fieldSelf<CCRect>(L, Name, true);
  if (!self) return 0;
  tolua_pushnumber(L, static_cast<lua_Number>(Field(*self)));
  return 1;
}

// Writes through the reference Field returns, straight into the script's rectangle. The
// short-circuit keeps the number check from running without an object. Only f is needed, as all
// four numbers of a rectangle are floats.
template <float& (*Field)(CCRect&), const char* Name>
int setRectField(lua_State* L) {
  CCRect* self = fieldSelf<CCRect>(L, Name);
  double v = 0;
  if (self && assignedRichNumber(L, &v)) Field(*self) = f(v);
  return 0;
}

// These four map the flat names a script uses onto the nested corner and size. They return
// references so that one function serves both the getter and the setter.
float& rectX(CCRect& r) { return r.origin.x; }
float& rectY(CCRect& r) { return r.origin.y; }
float& rectWidth(CCRect& r) { return r.size.width; }
float& rectHeight(CCRect& r) { return r.size.height; }

// Registers the getter and setter of one member under one name. Both are instantiated from the
// same V, F, M and NAME, so they cannot drift apart. F has to be the member's exact type, because
// it is part of the member pointer's type and decides the conversion in setField.
#define LM_FIELD(V, F, M, NAME) tolua_variable(L, NAME, getField<V, F, &V::M, NAME>, setField<V, F, &V::M, NAME>)

// Registers the five structures in the module that is open when it is called, so it must run
// between the outer tolua_beginmodule and tolua_endmodule, and after registerTypes has created the
// type names.
void openStructures(lua_State* L) {
  // The structures have no base class, hence the empty string. The last argument is the collector
  // that frees objects made by new_local.
  tolua_cclass(L, "CCSize", "CCSize", "", collectValue<CCSize>);
  tolua_beginmodule(L, "CCSize");
  tolua_function(L, "new", newSize);
  tolua_function(L, "new_local", newSizeLocal);
  // The .call entry is what runs when the class itself is called, so CCSize(3, 4) is the same as
  // CCSize:new_local(3, 4). The short form therefore gives an object the collector frees and that
  // needs no delete.
  tolua_function(L, ".call", newSizeLocal);
  tolua_function(L, "delete", deleteSize);
  LM_FIELD(CCSize, float, width, kWidth);
  LM_FIELD(CCSize, float, height, kHeight);
  tolua_endmodule(L);
  tolua_cclass(L, "CCPoint", "CCPoint", "", collectValue<CCPoint>);
  tolua_beginmodule(L, "CCPoint");
  tolua_function(L, "new", newPoint);
  tolua_function(L, "new_local", newPointLocal);
  tolua_function(L, ".call", newPointLocal);
  tolua_function(L, "delete", deletePoint);
  LM_FIELD(CCPoint, float, x, kX);
  LM_FIELD(CCPoint, float, y, kY);
  tolua_endmodule(L);
  tolua_cclass(L, "CCRect", "CCRect", "", collectValue<CCRect>);
  tolua_beginmodule(L, "CCRect");
  tolua_function(L, "new", newRect);
  tolua_function(L, "new_local", newRectLocal);
  tolua_function(L, ".call", newRectLocal);
  tolua_function(L, "delete", deleteRect);
  // The rectangle's names are registered by hand because LM_FIELD takes a direct member, which
  // these are not.
  tolua_variable(L, kX, getRectField<rectX, kX>, setRectField<rectX, kX>);
  tolua_variable(L, kY, getRectField<rectY, kY>, setRectField<rectY, kY>);
  tolua_variable(L, kWidth, getRectField<rectWidth, kWidth>, setRectField<rectWidth, kWidth>);
  tolua_variable(L, kHeight, getRectField<rectHeight, kHeight>, setRectField<rectHeight, kHeight>);
  tolua_endmodule(L);
  tolua_cclass(L, "ccColor3B", "ccColor3B", "", collectValue<ccColor3B>);
  tolua_beginmodule(L, "ccColor3B");
  tolua_function(L, "new", newColor3);
  tolua_function(L, "new_local", newColor3Local);
  tolua_function(L, ".call", newColor3Local);
  tolua_function(L, "delete", deleteColor3);
  LM_FIELD(ccColor3B, GLubyte, r, kR);
  LM_FIELD(ccColor3B, GLubyte, g, kG);
  LM_FIELD(ccColor3B, GLubyte, b, kB);
  tolua_endmodule(L);
  tolua_cclass(L, "ccColor4B", "ccColor4B", "", collectValue<ccColor4B>);
  tolua_beginmodule(L, "ccColor4B");
  tolua_function(L, "new", newColor4);
  tolua_function(L, "new_local", newColor4Local);
  tolua_function(L, ".call", newColor4Local);
  tolua_function(L, "delete", deleteColor4);
  LM_FIELD(ccColor4B, GLubyte, r, kR);
  LM_FIELD(ccColor4B, GLubyte, g, kG);
  LM_FIELD(ccColor4B, GLubyte, b, kB);
  LM_FIELD(ccColor4B, GLubyte, a, kA);
  tolua_endmodule(L);
}

#undef LM_FIELD

// --- CCTouch (what scripts need to hand a touch to a label)

int touch_setTouchInfo(lua_State* L) {
  // The pattern of the bound methods: slot 1 is self, the arguments follow from slot 2, and end
  // names the first slot that must be empty, here 5 for self and three numbers. Nothing is called
  // on the object until the whole list has passed.
  Check c(L);
  if (!c.self("CCTouch").number(2).number(3).number(4).end(5).ok()) return c.fail("setTouchInfo");
  CCTouch* self = toUser<CCTouch>(L, 1);
  // The check above is about the type; the pointer is tested separately, so that a userdata
  // without an object leads to a Lua error and not to a call through null.
  if (!self) return invalidSelf(L, "setTouchInfo");
  self->setTouchInfo(toInt(L, 2), toFloat(L, 3), toFloat(L, 4));
  return 0;
}

int touch_getLocation(lua_State* L) {
  Check c(L);
  if (!c.self("CCTouch").end(2).ok()) return c.fail("getLocation");
  CCTouch* self = toUser<CCTouch>(L, 1);
  if (!self) return invalidSelf(L, "getLocation");
  pushValue(L, self->getLocation(), "CCPoint");
  return 1;
}

// --- iRichTextCallBack

int callback_onRichElementLinkClick(lua_State* L) {
  Check c(L);
  if (!c.self("iRichTextCallBack").string(2).end(3).ok()) return c.fail("onRichElementLinkClick");
  auto* self = toUser<iRichTextCallBack>(L, 1);
  if (!self) return invalidSelf(L, "onRichElementLinkClick");
  self->onRichElementLinkClick(toString(L, 2));
  return 0;
}

// The member function is a template argument, so the body is shared and each wrapper below remains
// a plain function that tolua_function can register. The name is passed only for error messages
// and has to match the registered one.
template <void (iRichTextCallBack::*Op)()>
int callbackState(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("iRichTextCallBack").end(2).ok()) return c.fail(name);
  auto* self = toUser<iRichTextCallBack>(L, 1);
  if (!self) return invalidSelf(L, name);
  (self->*Op)();
  return 0;
}

int callback_onStateChangedToHoverIn(lua_State* L) {
  return callbackState<&iRichTextCallBack::onStateChangedToHoverIn>(L, "onStateChangedToHoverIn");
}
int callback_onStateChangedToHoverOut(lua_State* L) {
  return callbackState<&iRichTextCallBack::onStateChangedToHoverOut>(L, "onStateChangedToHoverOut");
}
int callback_onStateChangedToPress(lua_State* L) {
  return callbackState<&iRichTextCallBack::onStateChangedToPress>(L, "onStateChangedToPress");
}

// --- UnderlineNode

int underline_createUnderlineNode(lua_State* L) {
  // A static function: slot 1 is checked as the class table and not as an object, so scripts call
  // it with a colon on the class, UnderlineNode:createUnderlineNode(size), and the arguments still
  // begin at slot 2.
  Check c(L);
  if (!c.table("UnderlineNode").number(2).end(3).ok()) return c.fail("createUnderlineNode");
  LuaPushEngineObject(L, UnderlineNode::createUnderlineNode(toFloat(L, 2)), "UnderlineNode");
  return 1;
}

int underline_draw(lua_State* L) {
  Check c(L);
  if (!c.self("UnderlineNode").end(2).ok()) return c.fail("draw");
  auto* self = toUser<UnderlineNode>(L, 1);
  if (!self) return invalidSelf(L, "draw");
  self->draw();
  return 0;
}

int underline_setTouchColor(lua_State* L) {
  Check c(L);
  if (!c.self("UnderlineNode").value(2, "ccColor3B").end(3).ok()) return c.fail("setTouchColor");
  auto* self = toUser<UnderlineNode>(L, 1);
  if (!self) return invalidSelf(L, "setTouchColor");
  // The argument is a pointer to the script's own structure, dereferenced here without a further
  // test; the value check has to stay ahead of it.
  self->setTouchColor(*toUser<ccColor3B>(L, 2));
  return 0;
}

// Shared by the setters that take one float. A member with another parameter type does not match
// the template parameter and is rejected when compiled.
template <void (UnderlineNode::*Op)(float)>
int underlineNumber(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("UnderlineNode").number(2).end(3).ok()) return c.fail(name);
  auto* self = toUser<UnderlineNode>(L, 1);
  if (!self) return invalidSelf(L, name);
  (self->*Op)(toFloat(L, 2));
  return 0;
}

int underline_setNodeWidth(lua_State* L) { return underlineNumber<&UnderlineNode::setNodeWidth>(L, "setNodeWidth"); }
int underline_setUnderLineSize(lua_State* L) {
  return underlineNumber<&UnderlineNode::setUnderLineSize>(L, "setUnderLineSize");
}

// --- RichLabel

RichLabel* labelSelf(lua_State* L) { return toUser<RichLabel>(L, 1); }

// The last form of createLabel to be tried, with a zero size in place of the missing argument.
// Since no form follows, its failure is the one the script sees.
int label_createLabel00(lua_State* L) {
  Check c(L);
  // The list is checked afresh, without regard to what the longer form found. A call such as
  // createLabel(text, font, 20, 0, "x") fails there because slot 6 is no size, and fails here
  // because slot 6 must be empty, so it ends in an error and the extra value is not ignored.
  if (!c.table("RichLabel").string(2).string(3).number(4).number(5).end(6).ok()) return c.fail("createLabel");
  const std::string text = toString(L, 2);
  const std::string font = toString(L, 3);
  LuaPushEngineObject(L, RichLabel::createLabel(text, font, toFloat(L, 4), toInt(L, 5), CCSizeZero), "RichLabel");
  pushString(L, text);
  pushString(L, font);
  return 3;
}

// The entry registered as createLabel. It tries the form with a size first and hands the untouched
// Lua stack to the shorter form when the arguments do not fit. createLabel(text, font, 20, 0) has
// nothing in slot 6, so it ends up in label_createLabel00.
int label_createLabel01(lua_State* L) {
  Check c(L);
  if (!c.table("RichLabel").string(2).string(3).number(4).number(5).value(6, "CCSize").end(7).ok())
    return label_createLabel00(L);
  // The strings are built only after the last point where this function raises an argument error.
  // An error leaves by longjmp, which would skip their destructors.
  const std::string text = toString(L, 2);
  const std::string font = toString(L, 3);
  RichLabel* label = RichLabel::createLabel(text, font, toFloat(L, 4), toInt(L, 5), *toUser<CCSize>(L, 6));
  LuaPushEngineObject(L, label, "RichLabel");
  pushString(L, text);
  pushString(L, font);
  // The script receives the label followed by the two strings it passed in. A caller that wants
  // only the label should take the first result, for instance when the call is the last item of an
  // argument list.
  return 3;
}

int label_init(lua_State* L) {
  Check c(L);
  // Unlike createLabel, init has no shorter form: leaving out the size is an error.
  if (!c.self("RichLabel").string(2).string(3).number(4).number(5).value(6, "CCSize").end(7).ok())
    return c.fail("init");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "init");
  const std::string text = toString(L, 2);
  const std::string font = toString(L, 3);
  // The success flag is the first result and the two strings follow it, in the same order as the
  // arguments.
  tolua_pushboolean(L, self->init(text, font, toFloat(L, 4), toInt(L, 5), *toUser<CCSize>(L, 6)) ? 1 : 0);
  pushString(L, text);
  pushString(L, font);
  return 3;
}

int label_setTextColor(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").value(2, "ccColor4B").end(3).ok()) return c.fail("setTextColor");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "setTextColor");
  self->setTextColor(*toUser<ccColor4B>(L, 2));
  return 0;
}

int label_setOpacity(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").number(2).end(3).ok()) return c.fail("setOpacity");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "setOpacity");
  self->setOpacity(toByte(L, 2));
  return 0;
}

// Shared by the outline and underline switches, which take a colour and an optional size. A size
// that is left out reaches the label as -1, so enableOutline(colour) and enableOutline(colour, -1)
// are the same call.
template <void (RichLabel::*Op)(const ccColor4B&, int)>
int labelColourAndSize(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichLabel").value(2, "ccColor4B").optNumber(3).end(4).ok()) return c.fail(name);
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)(*toUser<ccColor4B>(L, 2), toInt(L, 3, -1));
  return 0;
}

int label_enableOutline(lua_State* L) { return labelColourAndSize<&RichLabel::enableOutline>(L, "enableOutline"); }
int label_enableUnderLine(lua_State* L) {
  return labelColourAndSize<&RichLabel::enableUnderLine>(L, "enableUnderLine");
}

int label_getStringLenWithDimensionWidth(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").number(2).end(3).ok()) return c.fail("getStringLenWithDimensionWidth");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "getStringLenWithDimensionWidth");
  // Lua receives the count as an ordinary number, as it does for the other integers returned here.
  tolua_pushnumber(L, self->getStringLenWithDimensionWidth(toFloat(L, 2)));
  return 1;
}

// The index is stored as the script gives it; the binding does not shift between Lua's counting
// from 1 and C++'s from 0.
int label_setRichIndex(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").number(2).end(3).ok()) return c.fail("setRichIndex");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "setRichIndex");
  self->setRichIndex(toInt(L, 2));
  return 0;
}

int label_getRichIndex(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").end(2).ok()) return c.fail("getRichIndex");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "getRichIndex");
  tolua_pushnumber(L, self->getRichIndex());
  return 1;
}

// Shared by the three touch handlers. The type check on slots 2 and 3 comes first, then the
// label's own answer is returned as a Lua boolean, which lets a script drive a label by hand with
// a CCTouch it has filled through setTouchInfo.
template <bool (RichLabel::*Op)(CCTouch*, CCEvent*)>
int labelTouch(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichLabel").object(2, "CCTouch").object(3, "CCEvent").end(4).ok()) return c.fail(name);
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, name);
  tolua_pushboolean(L, (self->*Op)(toUser<CCTouch>(L, 2), toUser<CCEvent>(L, 3)) ? 1 : 0);
  return 1;
}

int label_onTouchBegan(lua_State* L) { return labelTouch<&RichLabel::onTouchBegan>(L, "onTouchBegan"); }
int label_onTouchHover(lua_State* L) { return labelTouch<&RichLabel::onTouchHover>(L, "onTouchHover"); }
int label_onTouchEnded(lua_State* L) { return labelTouch<&RichLabel::onTouchEnded>(L, "onTouchEnded"); }

// The RichLabel twin of callbackState. It is separate because self is checked and converted as
// RichLabel: the member pointer needs an object of that class, and the Lua type differs.
template <void (RichLabel::*Op)()>
int labelState(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichLabel").end(2).ok()) return c.fail(name);
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)();
  return 0;
}

int label_onStateChangedToHoverIn(lua_State* L) {
  return labelState<&RichLabel::onStateChangedToHoverIn>(L, "onStateChangedToHoverIn");
}
int label_onStateChangedToHoverOut(lua_State* L) {
  return labelState<&RichLabel::onStateChangedToHoverOut>(L, "onStateChangedToHoverOut");
}
int label_onStateChangedToPress(lua_State* L) {
  return labelState<&RichLabel::onStateChangedToPress>(L, "onStateChangedToPress");
}

int label_IsHoverd(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").end(2).ok()) return c.fail("IsHoverd");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "IsHoverd");
  tolua_pushboolean(L, self->IsHoverd() ? 1 : 0);
  return 1;
}

// The flag may be left out, in which case toBool supplies the value. Passing something that is
// neither a boolean nor absent is left to optBoolean to refuse.
template <void (RichLabel::*Op)(bool)>
int labelFlag(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichLabel").optBoolean(2).end(3).ok()) return c.fail(name);
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)(toBool(L, 2));
  return 0;
}

int label_setHovered(lua_State* L) { return labelFlag<&RichLabel::setHovered>(L, "setHovered"); }
int label_setUnderLine(lua_State* L) { return labelFlag<&RichLabel::setUnderLine>(L, "setUnderLine"); }

int label_hitTest(lua_State* L) {
  Check c(L);
  if (!c.self("RichLabel").value(2, "CCPoint").end(3).ok()) return c.fail("hitTest");
  RichLabel* self = labelSelf(L);
  if (!self) return invalidSelf(L, "hitTest");
  // The point is handed on unchanged; no conversion between coordinate spaces takes place in the
  // binding.
  tolua_pushboolean(L, self->hitTest(*toUser<CCPoint>(L, 2)) ? 1 : 0);
  return 1;
}

// --- the elements

template <typename E>
int elementInitText(lua_State* L, const char* type) {
  // Text and link elements have the same init arguments, so one body serves both. The Lua name
  // given by the wrapper must belong to E, because self is checked by that name and then converted
  // to E without another test.
  Check c(L);
  if (!c.self(type).string(2).string(3).number(4).end(5).ok()) return c.fail("init");
  E* self = toUser<E>(L, 1);
  if (!self) return invalidSelf(L, "init");
  const std::string text = toString(L, 2);
  const std::string font = toString(L, 3);
  tolua_pushboolean(L, self->init(text, font, toFloat(L, 4)) ? 1 : 0);
  pushString(L, text);
  pushString(L, font);
  // Three results: the success flag, the text and the font name.
  return 3;
}

int text_init(lua_State* L) { return elementInitText<RichElementText>(L, "RichElementText"); }
int link_init(lua_State* L) { return elementInitText<RichElementLink>(L, "RichElementLink"); }

// For elements whose create takes no arguments. Such an element is still blank, so a script calls
// init on it before adding it to a RichText.
template <typename C>
int elementCreate(lua_State* L) {
  Check c(L);
  // No argument is accepted here: a script that passes the text to create gets an error, since the
  // contents belong to init.
  if (!c.table(C::name).end(2).ok()) return c.fail("create");
  LuaPushEngineObject(L, C::type::create(), C::name);
  return 1;
}

int image_init(lua_State* L) {
  Check c(L);
  if (!c.self("RichElementImage").string(2).end(3).ok()) return c.fail("init");
  auto* self = toUser<RichElementImage>(L, 1);
  if (!self) return invalidSelf(L, "init");
  const std::string path = toString(L, 2);
  tolua_pushboolean(L, self->init(path) ? 1 : 0);
  pushString(L, path);
  // Two results here, the flag and the path, as there is a single string argument.
  return 2;
}

// Slot 2 has to be a userdata of the callback type named above. A plain Lua function is not one,
// so it is refused; the callback has to come from code that pushes a LinkCallback.
int link_setTouchCallBack(lua_State* L) {
  Check c(L);
  if (!c.self("RichElementLink").value(2, kLinkCallbackType).string(3).end(4).ok()) return c.fail("setTouchCallBack");
  auto* self = toUser<RichElementLink>(L, 1);
  if (!self) return invalidSelf(L, "setTouchCallBack");
  self->setTouchCallBack(*toUser<LinkCallback>(L, 2), toString(L, 3));
  return 0;
}

int link_setLinkUrl(lua_State* L) {
  Check c(L);
  if (!c.self("RichElementLink").string(2).end(3).ok()) return c.fail("setLinkUrl");
  auto* self = toUser<RichElementLink>(L, 1);
  if (!self) return invalidSelf(L, "setLinkUrl");
  self->setLinkUrl(toString(L, 2));
  return 0;
}

int break_init(lua_State* L) {
  Check c(L);
  if (!c.self("RichElementBreak").number(2).end(3).ok()) return c.fail("init");
  auto* self = toUser<RichElementBreak>(L, 1);
  if (!self) return invalidSelf(L, "init");
  tolua_pushboolean(L, self->init(toFloat(L, 2)) ? 1 : 0);
  return 1;
}

// The node is checked as CCNode, so objects of the classes registered below it, such as a
// RichLabel or a Widget, are accepted too.
int custom_init(lua_State* L) {
  Check c(L);
  if (!c.self("RichElementCustomNode").object(2, "CCNode").end(3).ok()) return c.fail("init");
  auto* self = toUser<RichElementCustomNode>(L, 1);
  if (!self) return invalidSelf(L, "init");
  tolua_pushboolean(L, self->init(toUser<CCNode>(L, 2)) ? 1 : 0);
  return 1;
}

// A static function like elementCreate, but with the node as its argument, so the element comes
// out already holding its contents and needs no separate init.
int custom_create(lua_State* L) {
  Check c(L);
  if (!c.table("RichElementCustomNode").object(2, "CCNode").end(3).ok()) return c.fail("create");
  LuaPushEngineObject(L, RichElementCustomNode::create(toUser<CCNode>(L, 2)), "RichElementCustomNode");
  return 1;
}

// --- RichText

RichText* textSelf(lua_State* L) { return toUser<RichText>(L, 1); }

// The end of the create chain, reached when neither longer form fits. It accepts only a call
// without arguments, so create("hi") fails all three checks and raises its error here.
int richText_create00(lua_State* L) {
  Check c(L);
  if (!c.table("RichText").end(2).ok()) return c.fail("create");
  LuaPushEngineObject(L, RichText::create(), "RichText");
  return 1;
}

// The middle form: text and a number, with a zero size filled in. create("hi", 100) is turned down
// by richText_create02 for lack of a size and matches here.
int richText_create01(lua_State* L) {
  Check c(L);
  if (!c.table("RichText").string(2).number(3).end(4).ok()) return richText_create00(L);
  LuaPushEngineObject(L, RichText::createWithString(toString(L, 2), toInt(L, 3), CCSizeZero), "RichText");
  return 1;
}

// The entry registered as create. Forms are tried from the longest to the shortest, each passing
// the unchanged stack on. A new form has to be linked into this chain, because a second
// tolua_function under the same name would replace the first.
int richText_create02(lua_State* L) {
  Check c(L);
  if (!c.table("RichText").string(2).number(3).value(4, "CCSize").end(5).ok()) return richText_create01(L);
  LuaPushEngineObject(L, RichText::createWithString(toString(L, 2), toInt(L, 3), *toUser<CCSize>(L, 4)), "RichText");
  return 1;
}

int richText_initWithString00(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").string(2).number(3).end(4).ok()) return c.fail("initWithString");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "initWithString");
  tolua_pushboolean(L, self->initWithString(toString(L, 2), toInt(L, 3), CCSizeZero) ? 1 : 0);
  return 1;
}

// The entry registered as initWithString, with the same fallback as create but only one shorter
// form. There is none without arguments, so the text and the number are both required.
int richText_initWithString01(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").string(2).number(3).value(4, "CCSize").end(5).ok()) return richText_initWithString00(L);
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "initWithString");
  tolua_pushboolean(L, self->initWithString(toString(L, 2), toInt(L, 3), *toUser<CCSize>(L, 4)) ? 1 : 0);
  return 1;
}

// The element is in slot 2 and the position in slot 3. The position is passed on without shifting,
// so scripts have to count as RichText does.
int richText_insertElement(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").object(2, "RichElement").number(3).end(4).ok()) return c.fail("insertElement");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "insertElement");
  self->insertElement(toUser<RichElement>(L, 2), toInt(L, 3));
  return 0;
}

int richText_pushBackElement(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").object(2, "RichElement").end(3).ok()) return c.fail("pushBackElement");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "pushBackElement");
  self->pushBackElement(toUser<RichElement>(L, 2));
  return 0;
}

// Removal by position, tried second. When the argument is neither an element nor a number, the
// error the script sees is the one for a missing number.
int richText_removeElement00(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").number(2).end(3).ok()) return c.fail("removeElement");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "removeElement");
  self->removeElement(toInt(L, 2));
  return 0;
}

// The entry registered as removeElement. The type of slot 2 picks the overload: a RichElement is
// removed by identity, and anything else goes to the form that takes a position.
int richText_removeElement01(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").object(2, "RichElement").end(3).ok()) return richText_removeElement00(L);
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "removeElement");
  self->removeElement(toUser<RichElement>(L, 2));
  return 0;
}

// Shared by the methods that take no arguments and give no result. Anything after self is refused
// by end(2).
template <void (RichText::*Op)()>
int richTextCall(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichText").end(2).ok()) return c.fail(name);
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)();
  return 0;
}

int richText_visit(lua_State* L) { return richTextCall<&RichText::visit>(L, "visit"); }
int richText_formatText(lua_State* L) { return richTextCall<&RichText::formatText>(L, "formatText"); }

int richText_setVerticalSpace(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").number(2).end(3).ok()) return c.fail("setVerticalSpace");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "setVerticalSpace");
  self->setVerticalSpace(toFloat(L, 2));
  return 0;
}

// The signature in the template parameter does two jobs: it fixes what slot 2 is converted to, and
// where a member function is overloaded it selects the form that takes a point.
template <void (RichText::*Op)(const CCPoint&)>
int richTextPoint(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichText").value(2, "CCPoint").end(3).ok()) return c.fail(name);
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)(*toUser<CCPoint>(L, 2));
  return 0;
}

int richText_setAnchorPoint(lua_State* L) { return richTextPoint<&RichText::setAnchorPoint>(L, "setAnchorPoint"); }
int richText_setPosition(lua_State* L) { return richTextPoint<&RichText::setPosition>(L, "setPosition"); }

int richText_getContentSize(lua_State* L) {
  Check c(L);
  // Asking for the constant type admits both constant and ordinary RichText objects, which suits a
  // method that changes nothing. The methods that change the object ask for the plain type.
  if (!c.self("const RichText").end(2).ok()) return c.fail("getContentSize");
  const RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "getContentSize");
  // The size is pushed under the same CCSize name the structures use, so a script can read its
  // width and height or pass it back to create.
  pushValue(L, self->getContentSize(), "CCSize");
  return 1;
}

int richText_ignoreContentAdaptWithSize(lua_State* L) {
  Check c(L);
  if (!c.self("RichText").optBoolean(2).end(3).ok()) return c.fail("ignoreContentAdaptWithSize");
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, "ignoreContentAdaptWithSize");
  self->ignoreContentAdaptWithSize(toBool(L, 2));
  return 0;
}

// The listener is passed as a bare pointer. Its class is registered without a collector, so Lua
// does not free it, and whoever made it has to keep it alive while the text uses it.
template <void (RichText::*Op)(iRichTextCallBack*)>
int richTextListener(lua_State* L, const char* name) {
  Check c(L);
  if (!c.self("RichText").object(2, "iRichTextCallBack").end(3).ok()) return c.fail(name);
  RichText* self = textSelf(L);
  if (!self) return invalidSelf(L, name);
  (self->*Op)(toUser<iRichTextCallBack>(L, 2));
  return 0;
}

int richText_addListener(lua_State* L) { return richTextListener<&RichText::addListener>(L, "addListener"); }
int richText_removeListener(lua_State* L) { return richTextListener<&RichText::removeListener>(L, "removeListener"); }

// A property getter, so the object is obtained through memberSelf, which raises the error itself,
// and not through a Check.
int richText_getSaxDelegator(lua_State* L) {
  RichText* self = memberSelf<RichText>(L, "RichText", "__CCSAXDelegator__");
  if (!self) return 0;
  // The cast to the base comes before the cast to void*. With several base classes the
  // CCSAXDelegator part can lie at another address than the RichText, and once the pointer is
  // void* the compiler can no longer adjust it.
  tolua_pushusertype(L, static_cast<void*>(static_cast<CCSAXDelegator*>(self)), "CCSAXDelegator");
  return 1;
}

// --- registration

void registerTypes(lua_State* L) {
  // Every class and structure opened below has its name here, base classes and the callback type
  // included. A new class needs an entry too: tolua++ finds the metatable by this name when it
  // registers a class, pushes an object or checks an argument.
  const char* const kTypes[] = {"CCObject",
                                "CCNode",
                                "Widget",
                                "CCTouch",
                                "CCEvent",
                                "CCSize",
                                "CCPoint",
                                "CCRect",
                                "ccColor3B",
                                "ccColor4B",
                                "CCSAXDelegator",
                                kLinkCallbackType,
                                "iRichTextCallBack",
                                "UnderlineNode",
                                "RichLabel",
                                "RichElement",
                                "RichElementText",
                                "RichElementImage",
                                "RichElementLink",
                                "RichElementBreak",
                                "RichElementCustomNode",
                                "RichText",
                                "Layout",
                                "Button",
                                "Label",
                                "ScrollView",
                                "ListView",
                                "CCSprite",
                                "CCArray",
                                "CCCallFunc",
                                "CCCallFuncNI"};
  for (const char* type : kTypes) tolua_usertype(L, type);
}

}  // namespace

// Opens the whole package on one Lua state. The steps depend on each other: tolua_open prepares
// the registry tables tolua++ works with, registerTypes creates the metatables in them, and the
// classes are then filled in.
int OpenRichTextBindings(lua_State* L) {
  tolua_open(L);
  guardOwnership(L);
  registerTypes(L);
  // The null name stands for the global table, so the constants and classes that follow become
  // globals of the script.
  tolua_module(L, nullptr, 0);
  tolua_beginmodule(L, nullptr);

  // The element kinds are taken from the C++ enumerators themselves, so scripts follow when their
  // values change.
  tolua_constant(L, "RICH_TEXT", RICH_TEXT);
  tolua_constant(L, "RICH_IMAGE", RICH_IMAGE);
  tolua_constant(L, "RICH_LINK", RICH_LINK);
  tolua_constant(L, "RICH_BREAK", RICH_BREAK);
  tolua_constant(L, "RICH_CUSTOM", RICH_CUSTOM);

  // The engine types the classes name.
  tolua_cclass(L, "CCObject", "CCObject", "", nullptr);
  // A base has to be registered before the classes derived from it, because tolua++ copies the
  // base's list of ancestors at that moment. ListView, for instance, counts as a CCNode only
  // because CCNode, Widget, Layout and ScrollView come before it, in that order.
  tolua_cclass(L, "CCNode", "CCNode", "CCObject", nullptr);
  tolua_cclass(L, "Widget", "Widget", "CCNode", nullptr);
  // A class whose objects Lua may own gets a collector made for its type; those registered with
  // nullptr, such as CCNode, have none in this package.
  tolua_cclass(L, "CCTouch", "CCTouch", "CCObject", collectEngineObject<TouchT>);
  // tolua_beginmodule leaves the class table on the Lua stack and tolua_endmodule takes it off, so
  // the two must stay paired. With one missing, the classes that follow would be registered inside
  // this one.
  tolua_beginmodule(L, "CCTouch");
  commonEntries<TouchT>(L);
  tolua_function(L, "setTouchInfo", touch_setTouchInfo);
  tolua_function(L, "getLocation", touch_getLocation);
  tolua_endmodule(L);
  tolua_cclass(L, "CCEvent", "CCEvent", "CCObject", collectEngineObject<EventT>);
  tolua_beginmodule(L, "CCEvent");
  commonEntries<EventT>(L);
  tolua_endmodule(L);
  tolua_cclass(L, "CCSAXDelegator", "CCSAXDelegator", "", nullptr);
  openStructures(L);
  // The engine widgets and nodes the program's own classes derive from (their own members
  // are the engine's).
  tolua_cclass(L, "Layout", "Layout", "Widget", nullptr);
  // These are registered for their names and their place in the hierarchy, which makes a Button
  // acceptable where a Widget or CCNode is asked for. No members are added to them here.
  tolua_cclass(L, "Button", "Button", "Widget", nullptr);
  tolua_cclass(L, "Label", "Label", "Widget", nullptr);
  tolua_cclass(L, "ScrollView", "ScrollView", "Layout", nullptr);
  tolua_cclass(L, "ListView", "ListView", "ScrollView", nullptr);
  tolua_cclass(L, "CCSprite", "CCSprite", "CCNode", nullptr);
  tolua_cclass(L, "CCArray", "CCArray", "CCObject", nullptr);
  tolua_cclass(L, "CCCallFunc", "CCCallFunc", "CCObject", nullptr);
  tolua_cclass(L, "CCCallFuncNI", "CCCallFuncNI", "CCCallFunc", nullptr);

  // An interface for listeners: it has no base, no collector and no constructor, so scripts can
  // only call the methods of a listener they were given.
  tolua_cclass(L, "iRichTextCallBack", "iRichTextCallBack", "", nullptr);
  tolua_beginmodule(L, "iRichTextCallBack");
  tolua_function(L, "onRichElementLinkClick", callback_onRichElementLinkClick);
  tolua_function(L, "onStateChangedToHoverIn", callback_onStateChangedToHoverIn);
  tolua_function(L, "onStateChangedToHoverOut", callback_onStateChangedToHoverOut);
  tolua_function(L, "onStateChangedToPress", callback_onStateChangedToPress);
  tolua_endmodule(L);

  tolua_cclass(L, "UnderlineNode", "UnderlineNode", "CCNode", collectEngineObject<UnderlineT>);
  tolua_beginmodule(L, "UnderlineNode");
  commonEntries<UnderlineT>(L, false);
  tolua_function(L, "createUnderlineNode", underline_createUnderlineNode);
  tolua_function(L, "draw", underline_draw);
  tolua_function(L, "setTouchColor", underline_setTouchColor);
  tolua_function(L, "setNodeWidth", underline_setNodeWidth);
  tolua_function(L, "setUnderLineSize", underline_setUnderLineSize);
  tolua_endmodule(L);

  tolua_cclass(L, "RichLabel", "RichLabel", "CCNode", collectEngineObject<RichLabelT>);
  tolua_beginmodule(L, "RichLabel");
  commonEntries<RichLabelT>(L);
  // Only the longest form is registered; it reaches label_createLabel00 itself.
  tolua_function(L, "createLabel", label_createLabel01);
  tolua_function(L, "init", label_init);
  tolua_function(L, "setTextColor", label_setTextColor);
  tolua_function(L, "setOpacity", label_setOpacity);
  tolua_function(L, "enableOutline", label_enableOutline);
  tolua_function(L, "enableUnderLine", label_enableUnderLine);
  tolua_function(L, "getStringLenWithDimensionWidth", label_getStringLenWithDimensionWidth);
  tolua_function(L, "setRichIndex", label_setRichIndex);
  tolua_function(L, "getRichIndex", label_getRichIndex);
  tolua_function(L, "onTouchBegan", label_onTouchBegan);
  tolua_function(L, "onTouchHover", label_onTouchHover);
  tolua_function(L, "onTouchEnded", label_onTouchEnded);
  tolua_function(L, "onStateChangedToHoverIn", label_onStateChangedToHoverIn);
  tolua_function(L, "onStateChangedToHoverOut", label_onStateChangedToHoverOut);
  tolua_function(L, "onStateChangedToPress", label_onStateChangedToPress);
  tolua_function(L, "IsHoverd", label_IsHoverd);
  tolua_function(L, "setHovered", label_setHovered);
  tolua_function(L, "hitTest", label_hitTest);
  tolua_function(L, "setUnderLine", label_setUnderLine);
  tolua_endmodule(L);

  // Registered ahead of the five concrete elements, which name it as their base.
  tolua_cclass(L, "RichElement", "RichElement", "CCObject", collectEngineObject<ElementT>);
  tolua_beginmodule(L, "RichElement");
  commonEntries<ElementT>(L);
  tolua_endmodule(L);
  tolua_cclass(L, "RichElementText", "RichElementText", "RichElement", collectEngineObject<TextT>);
  tolua_beginmodule(L, "RichElementText");
  commonEntries<TextT>(L);
  tolua_function(L, "init", text_init);
  tolua_function(L, "create", elementCreate<TextT>);
  tolua_endmodule(L);
  tolua_cclass(L, "RichElementImage", "RichElementImage", "RichElement", collectEngineObject<ImageT>);
  tolua_beginmodule(L, "RichElementImage");
  commonEntries<ImageT>(L);
  tolua_function(L, "init", image_init);
  tolua_function(L, "create", elementCreate<ImageT>);
  tolua_endmodule(L);
  tolua_cclass(L, "RichElementLink", "RichElementLink", "RichElement", collectEngineObject<LinkT>);
  tolua_beginmodule(L, "RichElementLink");
  commonEntries<LinkT>(L);
  tolua_function(L, "init", link_init);
  tolua_function(L, "create", elementCreate<LinkT>);
  tolua_function(L, "setTouchCallBack", link_setTouchCallBack);
  tolua_function(L, "setLinkUrl", link_setLinkUrl);
  tolua_endmodule(L);
  tolua_cclass(L, "RichElementBreak", "RichElementBreak", "RichElement", collectEngineObject<BreakT>);
  tolua_beginmodule(L, "RichElementBreak");
  commonEntries<BreakT>(L);
  tolua_function(L, "init", break_init);
  tolua_function(L, "create", elementCreate<BreakT>);
  tolua_endmodule(L);
  tolua_cclass(L, "RichElementCustomNode", "RichElementCustomNode", "RichElement", collectEngineObject<CustomT>);
  tolua_beginmodule(L, "RichElementCustomNode");
  commonEntries<CustomT>(L);
  tolua_function(L, "init", custom_init);
  tolua_function(L, "create", custom_create);
  tolua_endmodule(L);

  // tolua_cclass takes a single base, and Widget is the one given here. The CCSAXDelegator side is
  // therefore not part of the type's ancestry in Lua and is reached through the property
  // registered at the end of this class.
  tolua_cclass(L, "RichText", "RichText", "Widget", collectEngineObject<RichTextT>);
  tolua_beginmodule(L, "RichText");
  commonEntries<RichTextT>(L);
  // Heads the chain of three create forms, which is why the function with the highest number is
  // the one registered. The same goes for initWithString and removeElement below.
  tolua_function(L, "create", richText_create02);
  tolua_function(L, "initWithString", richText_initWithString01);
  tolua_function(L, "insertElement", richText_insertElement);
  tolua_function(L, "pushBackElement", richText_pushBackElement);
  tolua_function(L, "removeElement", richText_removeElement01);
  tolua_function(L, "visit", richText_visit);
  tolua_function(L, "setVerticalSpace", richText_setVerticalSpace);
  tolua_function(L, "setAnchorPoint", richText_setAnchorPoint);
  tolua_function(L, "setPosition", richText_setPosition);
  tolua_function(L, "getContentSize", richText_getContentSize);
  tolua_function(L, "formatText", richText_formatText);
  tolua_function(L, "ignoreContentAdaptWithSize", richText_ignoreContentAdaptWithSize);
  tolua_function(L, "addListener", richText_addListener);
  tolua_function(L, "removeListener", richText_removeListener);
  // A null setter makes the property read-only for scripts.
  tolua_variable(L, "__CCSAXDelegator__", richText_getSaxDelegator, nullptr);
  tolua_endmodule(L);

  // Closes the global module opened at the start, so the Lua stack is balanced again.
  tolua_endmodule(L);
  return 1;
}

// Opens nothing by itself: it hands CCLuaStack a function, and the package is opened when that
// function is called with a state. The lambda captures nothing and drops the count that
// OpenRichTextBindings returns, which has meaning only when Lua makes the call.
void InstallRichTextPackage() {
  cocos2d::CCLuaStack::setGuiExtensionPackage([](lua_State* L) { OpenRichTextBindings(L); });
}

}  // namespace lmbindings
