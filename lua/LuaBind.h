#pragma once
// Exposing C++ to scripts. Include this in a class's XLua.cpp only (it is template-heavy).
//
//   lua::Module m(state, "Vorkelgame.Core.Runtime");       // tables Vorkelgame, Vorkelgame.Core, ...
//   m.Class<Counter, Base>("Counter")                       // Base optional, registered first
//       .Constructor<int>()                                 // Counter.New(5) and Counter(5)
//       .Method("Add", &Counter::Add)                       // counter:Add(2)
//       .Method("Twice", [](Counter& c, int v) { ... })     // a callable taking the receiver first
//       .Static("Parse", &Counter::Parse)                   // Counter.Parse("1")
//       .Property("value", &Counter::value)                 // member: read-write
//       .Property("name", &Counter::GetName, &Counter::SetName)
//       .StaticProperty("Count", &Counter::Count);          // getter only: read-only
//   m.Enum<EState>("EState", {{"None", EState::None}, {"Running", EState::Running}});
//   m.Function("Log", &Log);                                // Vorkelgame.Core.Runtime.Log(...)
//   m.Delegate<void(const std::string&)>("LogDelegate");    // LogDelegate(func[, self])
//   m.ValueType<engine::Vector3>();                         // Vector3.New(x, y, z)
//   lua::Preload<NotificationCenter>(state, "Vorkelgame.NotificationCenter").Static(...);
//
// Main thread only. Registration happens once per state, in C++: misuse (a class registered
// twice, a base class not registered yet, a module path through a non-table, a closed state)
// throws lua::Error. Everything registered lives as long as the state.
//
// Objects: engine objects (derived from engine::Object) cross as userdata holding an
// engine::Ref; plain classes cross as std::shared_ptr (scripts share ownership). Pushing the same
// object again gives the same userdata while scripts hold it, so == compares identity. The class
// of a pushed object is its registered dynamic type, else the static type.
//
// Parameters are converted with LuaValue<T> (LuaStack.h): a wrong type raises
// "bad argument #n to 'Name' (number expected, got string)" (the receiver is not counted).
// A reference parameter to a class without a LuaValue (T&, const T&; and const T& of engine
// objects) is a registered object that must be alive; T* and engine::Ref<T> accept nil and read a
// destroyed object as null. A lua_State* parameter receives the state and takes no argument.
// Out-parameters: return a std::tuple, each element becomes one result. A callable of exactly
// int(lua_State*) is registered as a raw lua_CFunction and handles its own errors.
// Several forms under one name: .Method("Init", lua::Overload(f1, f2, ...)) calls the form that takes
// the number of arguments given (trailing std::optional parameters may be left out); among forms of
// one number, the first whose arguments are all of its kinds (a number is not taken for a string,
// nor a string for a number). Any other number is the script error "<Class> "<object>": Init does not
// take N arguments". The API reference lists every form. (A Lua error
// raised by the Lua C API inside a bound function passes through unchanged.)
//
// Every bound function catches C++ exceptions: lua::Error gives its message as the script error,
// other exceptions "exception in 'Name': what()". The Lua error is raised only after the C++
// frame that held objects has been left. A method called on a destroyed engine object raises
// "the <Class> object was destroyed (calling 'Name')".
//
// Instances are userdata whose metatable looks names up in the class table (methods, statics,
// and through it the base classes), then in the property getters; an unknown name is an error.
// Assigning to an instance only works for properties with a setter.
// Registration keeps a record of everything for DescribeApi() (LuaApi.h).
#include <lua.hpp>

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "lua/LuaStack.h"

namespace lua {

namespace detail {

// ---- errors ---------------------------------------------------------------------------------

struct ArgError {
  int argn;
  TypeError error;
};

struct ErrorText {
  char text[1024];
};

// Inside a catch block: formats the exception in flight as the script error of function `fn`.
// Returns false for a Lua error unwinding through the frame, which the caller must rethrow.
bool DescribeException(const char* fn, ErrorText& out);
// Raises `text`, prefixed with the script position, as a Lua error.
int RaiseError(lua_State* L, const char* text);

template <class Body>
int RunGuarded(const char* name, Body& body, ErrorText& err) {
  try {
    return body();
  } catch (...) {
    if (!DescribeException(name, err)) throw;
  }
  return -1;
}

// Runs a bound function's body; every C++ object of the body is gone before lua_error runs.
template <class Body>
int Guard(lua_State* L, const char* name, Body&& body) {
  ErrorText err;
  const int n = RunGuarded(name, body, err);
  if (n >= 0) return n;
  return RaiseError(L, err.text);
}

// ---- callables ------------------------------------------------------------------------------

template <class... T>
struct TypeList {};

template <class F>
struct FnTraits;
template <class R, class... P>
struct FnTraits<R(P...)> {
  using Result = R;
  using Params = TypeList<P...>;
  using Class = void;
};
template <class R, class... P>
struct FnTraits<R (*)(P...)> : FnTraits<R(P...)> {};
template <class R, class... P>
struct FnTraits<R (*)(P...) noexcept> : FnTraits<R(P...)> {};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...)> : FnTraits<R(P...)> {
  using Class = C;
};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) const> : FnTraits<R(P...)> {
  using Class = C;
};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) noexcept> : FnTraits<R(P...)> {
  using Class = C;
};
template <class R, class C, class... P>
struct FnTraits<R (C::*)(P...) const noexcept> : FnTraits<R(P...)> {
  using Class = C;
};
template <class F>
  requires requires { &F::operator(); }
struct FnTraits<F> : FnTraits<decltype(&F::operator())> {
  using Class = void;  // a functor: its own class is not a receiver
};

template <class L>
struct Head;
template <class H, class... T>
struct Head<TypeList<H, T...>> {
  using Type = H;
  using Rest = TypeList<T...>;
};

template <class F>
struct HasRawSignature
    : std::bool_constant<std::is_same_v<typename FnTraits<std::decay_t<F>>::Params, TypeList<lua_State*>> &&
                         std::is_same_v<typename FnTraits<std::decay_t<F>>::Result, int>> {};
// A callable of exactly int(lua_State*) that converts to lua_CFunction.
template <class F>
inline constexpr bool kIsRaw = std::conjunction_v<std::is_convertible<F, lua_CFunction>, HasRawSignature<F>>;

// ---- parameters -----------------------------------------------------------------------------

template <class T>
concept Convertible = requires(lua_State* L) { LuaValue<T>::Check(L, 1); };

template <class P>
inline constexpr bool kObjectRefParam =
    std::is_lvalue_reference_v<P> && std::is_class_v<std::remove_cvref_t<P>> &&
    (!Convertible<std::remove_cvref_t<P>> || (kIsEngineObject<std::remove_cvref_t<P>> &&
                                              std::is_const_v<std::remove_reference_t<P>>));

template <class P>
struct Arg {
  using Stored = std::remove_cvref_t<P>;
  static_assert(!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                "out-parameters are not read from scripts: return a std::tuple instead");
  static constexpr int kSlots = 1;
  static Stored Get(lua_State* L, int idx) { return LuaValue<Stored>::Check(L, idx); }
  static Stored&& Pass(Stored& v) { return std::move(v); }
  static std::string Name(lua_State* L) { return LuaValue<Stored>::Name(L); }
};
template <class P>
  requires kObjectRefParam<P>
struct Arg<P> {
  using T = std::remove_cvref_t<P>;
  using Stored = T*;
  static constexpr int kSlots = 1;
  static T* Get(lua_State* L, int idx) { return ObjectAt<T>(L, idx, false); }
  static T& Pass(T* v) { return *v; }
  static std::string Name(lua_State* L) { return ClassName(L, typeid(T)); }
};
template <>
struct Arg<lua_State*> {
  using Stored = lua_State*;
  static constexpr int kSlots = 0;
  static lua_State* Get(lua_State* L, int) { return L; }
  static lua_State* Pass(lua_State* L) { return L; }
  static std::string Name(lua_State*) { return {}; }
};

template <class... P>
struct ArgOffsets {
  static constexpr std::array<int, sizeof...(P) + 1> at = [] {
    std::array<int, sizeof...(P) + 1> a{};
    const int slots[] = {Arg<P>::kSlots..., 0};
    int s = 0;
    for (size_t i = 0; i < sizeof...(P); ++i) {
      a[i] = s;
      s += slots[i];
    }
    a[sizeof...(P)] = s;
    return a;
  }();
};

template <class P>
typename Arg<P>::Stored ReadArg(lua_State* L, int idx, int argn) {
  try {
    return Arg<P>::Get(L, idx);
  } catch (const TypeError& e) {
    throw ArgError{argn, e};
  }
}

// ---- results --------------------------------------------------------------------------------

template <class R, class V>
int PushReturn(lua_State* L, V&& v) {
  using D = std::remove_cvref_t<R>;
  if constexpr (IsTuple<D>::value) {
    return std::apply(
        [L](auto&&... e) {
          (LuaValue<std::remove_cvref_t<decltype(e)>>::Push(L, e), ...);
          return static_cast<int>(sizeof...(e));
        },
        v);
  } else if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<D> && kIsEngineObject<D>) {
    LuaValue<D*>::Push(L, const_cast<D*>(&v));
    return 1;
  } else {
    LuaValue<D>::Push(L, v);
    return 1;
  }
}

template <class R, class... P, class Fn, size_t... I>
int CallBoundImpl(lua_State* L, [[maybe_unused]] int base, Fn& fn, std::index_sequence<I...>) {
  using Off = ArgOffsets<P...>;
  std::tuple<typename Arg<P>::Stored...> args{ReadArg<P>(L, base + Off::at[I], Off::at[I] + 1)...};
  if constexpr (std::is_void_v<R>) {
    fn(Arg<P>::Pass(std::get<I>(args))...);
    return 0;
  } else {
    return PushReturn<R>(L, fn(Arg<P>::Pass(std::get<I>(args))...));
  }
}

// Reads the parameters P from stack index `base` on, calls fn with them, pushes the result.
template <class R, class Fn, class... P>
int CallBound(lua_State* L, int base, Fn&& fn, TypeList<P...>) {
  return CallBoundImpl<R, P...>(L, base, fn, std::index_sequence_for<P...>{});
}

// ---- signatures for the API reference -------------------------------------------------------

template <class... E>
std::string TupleNames(lua_State* L, std::tuple<E...>*) {
  std::string s;
  ((s += (s.empty() ? "" : ", ") + LuaValue<std::remove_cvref_t<E>>::Name(L)), ...);
  return s;
}

template <class R>
std::string ResultName(lua_State* L) {
  using D = std::remove_cvref_t<R>;
  if constexpr (std::is_void_v<R>) {
    return {};
  } else if constexpr (IsTuple<D>::value) {
    return TupleNames(L, static_cast<D*>(nullptr));
  } else if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<D> && kIsEngineObject<D>) {
    return ClassName(L, typeid(D));
  } else {
    return LuaValue<D>::Name(L);
  }
}

template <class R, class... P>
std::string Signature(lua_State* L, TypeList<P...>) {
  std::string s = "(";
  bool first = true;
  for (const std::string& n : {Arg<P>::Name(L)..., std::string()}) {
    if (n.empty()) continue;
    if (!first) s += ", ";
    s += n;
    first = false;
  }
  s += ")";
  if constexpr (!std::is_void_v<R>) s += " -> " + ResultName<R>(L);
  return s;
}

// Parameters seen by scripts: a member function's own, a callable's without the receiver.
template <class F, bool kMethod>
struct ScriptParams {
  using Tr = FnTraits<F>;
  using Type = typename Tr::Params;
};
template <class F>
  requires(!std::is_member_function_pointer_v<F>)
struct ScriptParams<F, true> {
  using Type = typename Head<typename FnTraits<F>::Params>::Rest;
};

template <class F, bool kMethod>
std::string SignatureOf(lua_State* L) {
  return Signature<typename FnTraits<F>::Result>(L, typename ScriptParams<F, kMethod>::Type{});
}
template <class F>
std::string RawSignature(lua_State*) {
  return "(...)";
}
template <class F>
std::string ResultNameOf(lua_State* L) {
  return ResultName<typename FnTraits<F>::Result>(L);
}

// ---- overloads ------------------------------------------------------------------------------

template <class... F>
struct Overloaded {
  std::tuple<F...> forms;
};
template <class F>
struct IsOverloaded : std::false_type {};
template <class... F>
struct IsOverloaded<Overloaded<F...>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The number of script arguments a form takes: {fewest, most}; trailing std::optional parameters
// may be left out.
template <class... P>
constexpr std::array<int, 2> Arity(TypeList<P...>) {
  constexpr int n = sizeof...(P);
  constexpr int slots[] = {Arg<P>::kSlots..., 0};
  constexpr bool optional[] = {IsOptional<std::remove_cvref_t<P>>::value..., false};
  int most = 0;
  for (int i = 0; i < n; ++i) most += slots[i];
  int fewest = most;
  for (int i = n - 1; i >= 0 && (slots[i] == 0 || optional[i]); --i) fewest -= slots[i];
  return {fewest, most};
}

// Whether the script value at idx is of P's own kind.
template <class P>
bool Matches(lua_State* L, int idx) {
  using V = std::remove_cvref_t<P>;
  if constexpr (Arg<P>::kSlots == 0) {
    return true;
  } else if constexpr (IsOptional<V>::value) {
    return lua_isnoneornil(L, idx) || Matches<typename V::value_type>(L, idx);
  } else if constexpr (std::is_same_v<V, bool>) {
    return lua_type(L, idx) == LUA_TBOOLEAN;
  } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
    return lua_type(L, idx) == LUA_TNUMBER;
  } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view> ||
                       std::is_same_v<V, const char*>) {
    return lua_type(L, idx) == LUA_TSTRING;
  } else {
    try {
      (void)Arg<P>::Get(L, idx);
      return true;
    } catch (const TypeError&) {
      return false;
    }
  }
}

template <class... P>
bool AllMatch(lua_State* L, int base, TypeList<P...>) {
  using Off = ArgOffsets<P...>;
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return (Matches<P>(L, base + Off::at[I]) && ...);
  }(std::index_sequence_for<P...>{});
}

// Names the receiver in a script error: "UILoopList \"List\"" for an engine object, else its class.
std::string CallerText(const ClassInfo* owner, const engine::Object* self);

// Runs the form that takes the script arguments from stack index `base` on (see the header).
template <bool kMethod, class Run, class... F>
int CallForm(lua_State* L, int base, std::tuple<F...>& forms, const std::string& who, const std::string& name,
             Run&& run) {
  const int n = lua_gettop(L) - base + 1;
  constexpr std::array<std::array<int, 2>, sizeof...(F)> arity = {Arity(typename ScriptParams<F, kMethod>::Type{})...};
  int fitting = 0;
  for (const auto& a : arity) fitting += n >= a[0] && n <= a[1];
  int result = 0;
  bool called = false;
  [&]<size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          if (called || n < arity[I][0] || n > arity[I][1]) return;
          using Form = std::tuple_element_t<I, std::tuple<F...>>;
          if (fitting > 1 && !AllMatch(L, base, typename ScriptParams<Form, kMethod>::Type{})) return;
          called = true;
          result = run(std::get<I>(forms));
        }(),
        ...);
  }(std::index_sequence_for<F...>{});
  if (called) return result;
  const std::string prefix = who.empty() ? name : who + ": " + name;
  if (fitting == 0) throw Error(prefix + " does not take " + std::to_string(n) + " arguments");
  throw Error(prefix + " has no form taking these arguments");
}

template <class F, bool kMethod>
std::vector<std::string (*)(lua_State*)> FormSignatures() {
  return {};
}
template <class F, bool kMethod>
  requires IsOverloaded<F>::value
std::vector<std::string (*)(lua_State*)> FormSignatures() {
  return []<class... G>(Overloaded<G...>*) {
    return std::vector<std::string (*)(lua_State*)>{&SignatureOf<G, kMethod>...};
  }(static_cast<F*>(nullptr));
}

// ---- thunks ---------------------------------------------------------------------------------

inline FunctionEntry* EntryOf(lua_State* L) {
  return static_cast<FunctionEntry*>(lua_touserdata(L, lua_upvalueindex(1)));
}

template <class S, class T>
decltype(auto) Receiver(T* self) {
  if constexpr (std::is_pointer_v<S>) return static_cast<S>(self);
  else return static_cast<S>(*self);
}

// Calls the method f on self with the script arguments from stack index 2 on.
template <class T, class F>
int CallMethod(lua_State* L, T* self, F& f) {
  using Tr = FnTraits<F>;
  using R = typename Tr::Result;
  if constexpr (std::is_member_function_pointer_v<F>) {
    return CallBound<R>(
        L, 2, [&](auto&&... a) -> decltype(auto) { return (self->*f)(std::forward<decltype(a)>(a)...); },
        typename Tr::Params{});
  } else {
    using S = typename Head<typename Tr::Params>::Type;
    return CallBound<R>(
        L, 2, [&](auto&&... a) -> decltype(auto) { return f(Receiver<S>(self), std::forward<decltype(a)>(a)...); },
        typename Head<typename Tr::Params>::Rest{});
  }
}

template <class F>
int CallStatic(lua_State* L, int base, F& f) {
  using Tr = FnTraits<F>;
  return CallBound<typename Tr::Result>(
      L, base, [&](auto&&... a) -> decltype(auto) { return f(std::forward<decltype(a)>(a)...); },
      typename Tr::Params{});
}

template <class T, class F>
int MethodThunk(lua_State* L) {
  FunctionEntry* e = EntryOf(L);
  return Guard(L, e->name.c_str(), [L, e]() -> int {
    T* self = SelfAt<T>(L, e->owner);
    F& f = *static_cast<F*>(e->callable.get());
    if constexpr (IsOverloaded<F>::value) {
      const engine::Object* object = nullptr;
      if constexpr (kIsEngineObject<T>) object = self;
      return CallForm<true>(L, 2, f.forms, CallerText(e->owner, object), e->name,
                            [&](auto& form) { return CallMethod<T>(L, self, form); });
    } else {
      return CallMethod<T>(L, self, f);
    }
  });
}

template <class F>
int StaticThunk(lua_State* L) {
  FunctionEntry* e = EntryOf(L);
  return Guard(L, e->name.c_str(), [L, e]() -> int {
    F& f = *static_cast<F*>(e->callable.get());
    if constexpr (IsOverloaded<F>::value) {
      return CallForm<false>(L, e->firstArg, f.forms, CallerText(e->owner, nullptr), e->name,
                             [&](auto& form) { return CallStatic(L, e->firstArg, form); });
    } else {
      return CallStatic(L, e->firstArg, f);
    }
  });
}

// ---- registration (LuaBind.cpp) -------------------------------------------------------------

struct ClassDef {
  std::string name;
  std::string module;
  std::string preloadKey;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  bool engineObject = false;
  void* (*toBase)(void*) = nullptr;
};

ClassInfo* DefineClass(LuaState& s, ClassDef def);
FunctionEntry* AddEntry(LuaState& s, std::unique_ptr<FunctionEntry> e);
void AddMethod(LuaState& s, ClassInfo* c, FunctionEntry* e);
void AddStatic(LuaState& s, ClassInfo* c, FunctionEntry* e);
void AddProperty(LuaState& s, ClassInfo* c, PropertyInfo p);
void SetConstructor(LuaState& s, ClassInfo* c, FunctionEntry* asNew, FunctionEntry* asCall);
void OpenModule(LuaState& s, const std::string& path);
void AddFunction(LuaState& s, const std::string& module, FunctionEntry* e, bool delegate);
void AddEnum(LuaState& s, const std::string& module, const std::string& name,
             std::vector<std::pair<std::string, long long>> values);
// Publishes the metatable on top of the stack (popped) as a value type under the module.
void AddValueType(LuaState& s, const std::string& module, const std::string& name,
                  std::vector<std::string> fields);
void RequireAlive(const LuaState& s);

template <class F>
FunctionEntry* NewEntry(LuaState& s, std::string name, lua_CFunction thunk, F f,
                        std::string (*signature)(lua_State*), ClassInfo* owner, int firstArg) {
  auto e = std::make_unique<FunctionEntry>();
  e->name = std::move(name);
  e->owner = owner;
  e->thunk = thunk;
  if constexpr (!kIsRaw<F>) e->callable = std::make_shared<F>(std::move(f));
  e->signature = signature;
  e->firstArg = firstArg;
  return AddEntry(s, std::move(e));
}

template <class F>
FunctionEntry* StaticEntry(LuaState& s, std::string name, F f, ClassInfo* owner, int firstArg = 1) {
  if constexpr (kIsRaw<F>) {
    return NewEntry(s, std::move(name), static_cast<lua_CFunction>(f), f, &RawSignature<F>, owner, firstArg);
  } else {
    if constexpr (IsOverloaded<F>::value) {
      FunctionEntry* e = NewEntry(s, std::move(name), &StaticThunk<F>, std::move(f), nullptr, owner, firstArg);
      e->forms = FormSignatures<F, false>();
      e->signature = e->forms.front();
      return e;
    } else {
      return NewEntry(s, std::move(name), &StaticThunk<F>, std::move(f), &SignatureOf<F, false>, owner, firstArg);
    }
  }
}

template <class T, class F>
FunctionEntry* MethodEntry(LuaState& s, std::string name, F f, ClassInfo* owner) {
  if constexpr (kIsRaw<F>) {
    return NewEntry(s, std::move(name), static_cast<lua_CFunction>(f), f, &RawSignature<F>, owner, 1);
  } else {
    if constexpr (IsOverloaded<F>::value) {
      FunctionEntry* e = NewEntry(s, std::move(name), &MethodThunk<T, F>, std::move(f), nullptr, owner, 2);
      e->forms = FormSignatures<F, true>();
      e->signature = e->forms.front();
      return e;
    } else {
      if constexpr (std::is_member_function_pointer_v<F>) {
        static_assert(std::is_base_of_v<typename FnTraits<F>::Class, T>, "a member function of another class");
      } else {
        using S = typename Head<typename FnTraits<F>::Params>::Type;
        static_assert(std::is_pointer_v<S> || std::is_lvalue_reference_v<S>,
                      "a method callable takes the receiver (T& or T*) first");
      }
      return NewEntry(s, std::move(name), &MethodThunk<T, F>, std::move(f), &SignatureOf<F, true>, owner, 2);
    }
  }
}

template <class M>
struct MemberOf;
template <class M, class C>
struct MemberOf<M C::*> {
  using Type = M;
};

}  // namespace detail

// Several forms of one method or function under one name (see the header).
template <class... F>
detail::Overloaded<std::decay_t<F>...> Overload(F&&... forms) {
  return {{std::forward<F>(forms)...}};
}

// ---- classes --------------------------------------------------------------------------------

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(LuaState& s, detail::ClassInfo* c) : state_(&s), cls_(c) {}

  // Instance method: a member function pointer, or a callable taking the receiver first.
  template <class F>
  ClassBuilder& Method(std::string name, F f) {
    detail::AddMethod(*state_, cls_, detail::MethodEntry<T>(*state_, std::move(name), std::move(f), cls_));
    return *this;
  }
  // Function on the class table (no receiver).
  template <class F>
  ClassBuilder& Static(std::string name, F f) {
    detail::AddStatic(*state_, cls_, detail::StaticEntry(*state_, std::move(name), std::move(f), cls_));
    return *this;
  }
  // Instance property: a data member (read-write unless const), or a getter (member function or
  // callable taking the receiver) with an optional setter.
  template <class G>
  ClassBuilder& Property(std::string name, G getter) {
    if constexpr (std::is_member_object_pointer_v<G>) {
      using M = typename detail::MemberOf<G>::Type;
      auto get = [getter](T& self) -> const M& { return self.*getter; };
      if constexpr (std::is_const_v<M>) {
        return AddProperty(std::move(name), get, nullptr);
      } else {
        auto set = [getter](T& self, M v) { self.*getter = std::move(v); };
        return AddProperty(std::move(name), get, set);
      }
    } else {
      return AddProperty(std::move(name), std::move(getter), nullptr);
    }
  }
  template <class G, class S>
  ClassBuilder& Property(std::string name, G getter, S setter) {
    return AddProperty(std::move(name), std::move(getter), std::move(setter));
  }
  // Class-table property: a pointer to a variable (read-write), or a getter with an optional
  // setter taking the value.
  template <class G>
  ClassBuilder& StaticProperty(std::string name, G getter) {
    if constexpr (std::is_pointer_v<G> && !std::is_function_v<std::remove_pointer_t<G>>) {
      using V = std::remove_pointer_t<G>;
      auto get = [getter]() -> const V& { return *getter; };
      if constexpr (std::is_const_v<V>) {
        return AddStaticProperty(std::move(name), get, nullptr);
      } else {
        auto set = [getter](V v) { *getter = std::move(v); };
        return AddStaticProperty(std::move(name), get, set);
      }
    } else {
      return AddStaticProperty(std::move(name), std::move(getter), nullptr);
    }
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(std::string name, G getter, S setter) {
    return AddStaticProperty(std::move(name), std::move(getter), std::move(setter));
  }
  // Constructor from these parameters: engine objects through engine::ObjectStore::New<T>,
  // plain classes as std::make_shared<T>. Scripts call Class.New(...) or Class(...).
  template <class... A>
  ClassBuilder& Constructor() {
    if constexpr (detail::kIsEngineObject<T>) {
      return Constructor([](A... a) -> T* { return engine::ObjectStore::New<T>(std::forward<A>(a)...); });
    } else {
      return Constructor([](A... a) { return std::make_shared<T>(std::forward<A>(a)...); });
    }
  }
  // Constructor through a factory callable returning T*, engine::Ref<T> or std::shared_ptr<T>.
  template <class F>
  ClassBuilder& Constructor(F f) {
    detail::FunctionEntry* asNew = detail::StaticEntry(*state_, "New", f, cls_, 1);
    detail::FunctionEntry* asCall = detail::StaticEntry(*state_, "New", std::move(f), cls_, 2);
    detail::SetConstructor(*state_, cls_, asNew, asCall);
    return *this;
  }

  detail::ClassInfo& info() const { return *cls_; }

 private:
  template <class G, class S>
  ClassBuilder& AddProperty(std::string name, G getter, S setter) {
    detail::PropertyInfo p;
    p.name = name;
    p.getter = detail::MethodEntry<T>(*state_, name, std::move(getter), cls_);
    if constexpr (!std::is_same_v<S, std::nullptr_t>) p.setter = detail::MethodEntry<T>(*state_, name, std::move(setter), cls_);
    detail::AddProperty(*state_, cls_, std::move(p));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& AddStaticProperty(std::string name, G getter, S setter) {
    detail::PropertyInfo p;
    p.name = name;
    p.isStatic = true;
    p.getter = detail::StaticEntry(*state_, name, std::move(getter), cls_);
    if constexpr (!std::is_same_v<S, std::nullptr_t>) p.setter = detail::StaticEntry(*state_, name, std::move(setter), cls_);
    detail::AddProperty(*state_, cls_, std::move(p));
    return *this;
  }

  LuaState* state_;
  detail::ClassInfo* cls_;
};

namespace detail {
template <class T, class Base>
ClassDef MakeClassDef(std::string name, std::string module, std::string preloadKey) {
  static_assert(std::is_class_v<T>, "a class");
  ClassDef d;
  d.name = std::move(name);
  d.module = std::move(module);
  d.preloadKey = std::move(preloadKey);
  d.type = typeid(T);
  d.engineObject = kIsEngineObject<T>;
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
    static_assert(kIsEngineObject<T> == kIsEngineObject<Base>, "engine objects and plain classes do not mix");
    d.baseType = typeid(Base);
    d.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  return d;
}
}  // namespace detail

// ---- delegates ------------------------------------------------------------------------------
// std::function<R(A...)> crosses as a callable. From scripts: a function (called with the
// arguments; its first result converted to R, R{} on error), a delegate made by a registered
// delegate constructor (Module::Delegate), or nil (an empty function). To scripts: a delegate
// userdata callable like a function, nil when empty. A delegate made from (function, table)
// passes the table as `self` first. The native holder keeps both handles until the last copy of
// the std::function is destroyed.

namespace detail {

template <class Sig>
struct DelegateBox {
  DelegateHeader head;
  std::function<Sig> fn;
};

template <class Sig>
struct DelegateKey {
  static inline const char key = 0;
};

template <class R, class... A>
std::function<R(A...)> MakeDelegate(LuaFunction fn, LuaTable self) {
  struct Holder {
    LuaFunction fn;
    LuaTable self;
  };
  auto h = std::make_shared<Holder>(Holder{std::move(fn), std::move(self)});
  return [h](A... args) -> R {
    if constexpr (std::is_void_v<R>) {
      h->fn.CallSelf(h->self, args...);
    } else {
      auto r = h->fn.template CallSelf<R>(h->self, args...);
      return r ? std::move(*r) : R{};
    }
  };
}

template <class Sig>
DelegateBox<Sig>* ToDelegate(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA || lua_objlen(L, idx) != sizeof(DelegateBox<Sig>)) return nullptr;
  auto* h = static_cast<DelegateHeader*>(lua_touserdata(L, idx));
  if (h->magic != kDelegateMagic || *h->sig != typeid(Sig)) return nullptr;
  return static_cast<DelegateBox<Sig>*>(lua_touserdata(L, idx));
}

template <class Sig>
int DelegateGc(lua_State* L) {
  if (DelegateBox<Sig>* b = ToDelegate<Sig>(L, 1)) {
    b->~DelegateBox();
    b->head.magic = 0;
  }
  return 0;
}

template <class R, class... A>
int DelegateCall(lua_State* L) {
  return Guard(L, "delegate", [L]() -> int {
    DelegateBox<R(A...)>* b = ToDelegate<R(A...)>(L, 1);
    if (!b) throw Error("not a delegate");
    return CallBound<R>(
        L, 2, [b](auto&&... a) -> decltype(auto) { return b->fn(std::forward<decltype(a)>(a)...); },
        TypeList<A...>{});
  });
}

template <class Sig>
void PushDelegateMetatable(lua_State* L, lua_CFunction call) {
  lua_pushlightuserdata(L, const_cast<char*>(&DelegateKey<Sig>::key));
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (!lua_isnil(L, -1)) return;
  lua_pop(L, 1);
  lua_createtable(L, 0, 3);
  lua_pushcfunction(L, &DelegateGc<Sig>);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, call);
  lua_setfield(L, -2, "__call");
  lua_pushliteral(L, "delegate");
  lua_setfield(L, -2, "__name");
  lua_pushlightuserdata(L, const_cast<char*>(&DelegateKey<Sig>::key));
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace detail

template <class R, class... A>
struct LuaValue<std::function<R(A...)>> {
  using Sig = R(A...);
  static void Push(lua_State* L, const std::function<Sig>& fn) {
    if (!fn) {
      lua_pushnil(L);
      return;
    }
    void* mem = lua_newuserdata(L, sizeof(detail::DelegateBox<Sig>));
    auto* b = new (mem) detail::DelegateBox<Sig>{detail::DelegateHeader{detail::kDelegateMagic, &typeid(Sig)}, fn};
    (void)b;
    detail::PushDelegateMetatable<Sig>(L, &detail::DelegateCall<R, A...>);
    lua_setmetatable(L, -2);
  }
  static std::function<Sig> Check(lua_State* L, int idx) {
    const int t = lua_type(L, idx);
    if (t == LUA_TNIL || t == LUA_TNONE) return {};
    if (t == LUA_TFUNCTION) return detail::MakeDelegate<R, A...>(LuaFunction::FromStack(L, idx), LuaTable{});
    if (auto* b = detail::ToDelegate<Sig>(L, idx)) return b->fn;
    throw detail::Mismatch(L, idx, "function");
  }
  static std::string Name(lua_State*) { return "function"; }
};

// ---- modules --------------------------------------------------------------------------------

class Module {
 public:
  // Opens (creating as needed) the nested tables of a dotted path below the globals; "" is the
  // global table itself. A part of the path that is a class table is used as it is.
  Module(LuaState& state, std::string path) : state_(&state), path_(std::move(path)) {
    detail::OpenModule(state, path_);
  }

  // A class published as path.name. Base, when given, must be registered (in this state) first.
  template <class T, class Base = void>
  ClassBuilder<T> Class(std::string name) {
    detail::ClassInfo* c = detail::DefineClass(*state_, detail::MakeClassDef<T, Base>(std::move(name), path_, {}));
    return ClassBuilder<T>(*state_, c);
  }
  template <class F>
  Module& Function(std::string name, F f) {
    detail::AddFunction(*state_, path_, detail::StaticEntry(*state_, std::move(name), std::move(f), nullptr), false);
    return *this;
  }
  // A table of name -> integer.
  template <class E = long long>
  Module& Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    std::vector<std::pair<std::string, long long>> v;
    for (const auto& [n, e] : values) v.emplace_back(n, static_cast<long long>(e));
    detail::AddEnum(*state_, path_, name, std::move(v));
    return *this;
  }
  // A delegate constructor: name(func[, self]) returns a native std::function<Sig> holder.
  template <class Sig>
  Module& Delegate(std::string name) {
    using Tr = detail::FnTraits<Sig>;
    return DelegateImpl(std::move(name), (typename Tr::Result*)nullptr, typename Tr::Params{});
  }
  // Publishes a value type's shared metatable as path.<kName>, with New(fields...) (missing
  // trailing fields are zero).
  template <class V>
  Module& ValueType() {
    detail::RequireAlive(*state_);
    lua_State* L = state_->L();
    detail::PushValueMetatable<V>(L);
    lua_pushcfunction(L, &ValueNew<V>);
    lua_setfield(L, -2, "New");
    std::vector<std::string> fields;
    std::apply([&](const auto&... f) { (fields.emplace_back(f.name), ...); }, lua::ValueType<V>::kFields);
    detail::AddValueType(*state_, path_, lua::ValueType<V>::kName, std::move(fields));
    return *this;
  }

  const std::string& path() const { return path_; }

 private:
  template <class R, class... A>
  Module& DelegateImpl(std::string name, R*, detail::TypeList<A...>) {
    using Sig = R(A...);
    auto make = [](LuaFunction f, LuaTable self) -> std::function<Sig> {
      if (!f) throw detail::ArgError{1, TypeError{{}, {}, "function expected"}};
      return detail::MakeDelegate<R, A...>(std::move(f), std::move(self));
    };
    detail::FunctionEntry* e = detail::StaticEntry(*state_, std::move(name), make, nullptr);
    e->signature = &detail::SignatureOf<Sig, false>;  // documented as the callback it makes
    detail::AddFunction(*state_, path_, e, true);
    return *this;
  }

  template <class V>
  static int ValueNew(lua_State* L) {
    return detail::Guard(L, "New", [L]() -> int {
      V v{};
      int i = 0;
      std::apply(
          [&](const auto&... f) {
            ((++i, lua_isnoneornil(L, i)
                       ? void()
                       : void(v.*(f.member) = detail::ReadArg<std::remove_cvref_t<decltype(v.*(f.member))>>(L, i, i))),
             ...);
          },
          lua::ValueType<V>::kFields);
      LuaValue<V>::Push(L, v);
      return 1;
    });
  }

  LuaState* state_;
  std::string path_;
};

// A class loaded on the first require(key), which returns its class table; it is not published
// under a module path.
template <class T, class Base = void>
ClassBuilder<T> Preload(LuaState& state, std::string key) {
  std::string name = key.substr(key.rfind('.') == std::string::npos ? 0 : key.rfind('.') + 1);
  detail::ClassInfo* c = detail::DefineClass(state, detail::MakeClassDef<T, Base>(std::move(name), {}, std::move(key)));
  return ClassBuilder<T>(state, c);
}

}  // namespace lua
