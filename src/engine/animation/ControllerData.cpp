/*
 * Turns the JSON of a controller into an AnimatorController whose parts refer to each other by
 * index instead of by name. The order matters: parameters, then the names of the states, then each
 * state's motions and transitions, then anyState, because the later steps look up what the earlier
 * ones stored in the shared Data. JsonNode::Fail throws a LevelError, so the code after a Fail can
 * rely on the rule just checked. Condition::Holds then tests a parameter's value, kept as a float
 * whatever its type.
 */
#include "engine/animation/ControllerData.h"

#include "engine/content/JsonNode.h"

using namespace Platform;

namespace Engine {

namespace {

using Data = AnimatorController::Data;
using Test = Condition::Test;

// ReadType accepts just the types listed here, so a new ParameterType needs an entry here as well
// as a name in NameOf.
constexpr ParameterType kTypes[] = {ParameterType::Float, ParameterType::Int, ParameterType::Bool,
                                    ParameterType::Trigger};

ParameterType ReadType(const JsonNode& in) {
  std::string s = in.String();
  for (ParameterType t : kTypes)
    if (s == NameOf(t)) return t;
  in.Fail(Concat("\"", s, "\" is not float, int, bool or trigger"));
}

void ReadParameters(const JsonNode& in, Data& data) {
  in.ExpectArray();
  for (size_t i = 0; i < in.Size(); ++i) {
    JsonNode p = in.At(i);
    p.ExpectKeys({"name", "type", "default"});
    Parameter parameter{p["name"].String(), ReadType(p["type"])};
    // Checked before the push_back, so a parameter is not compared with itself. Lookups return the
    // first match, so a second one of the same name could never be reached.
    if (data.ParameterIndex(parameter.name) >= 0) p["name"].Fail("repeats an earlier parameter");
    if (p.Has("default")) {
      JsonNode d = p["default"];
      switch (parameter.type) {
        case ParameterType::Float: parameter.initial = d.Float(); break;
        case ParameterType::Int: parameter.initial = float(d.Int()); break;
        case ParameterType::Bool: parameter.initial = d.Bool() ? 1.0f : 0.0f; break;
        case ParameterType::Trigger: d.Fail("is not allowed: a trigger starts unset"); break;
      }
    }
    data.parameters.push_back(parameter);
  }
}

// Gives the index into data.parameters, so ReadParameters must have run before any condition or
// blend is read.
int ReadParameterName(const JsonNode& in, const Data& data) {
  int index = data.ParameterIndex(in.String());
  if (index < 0) in.Fail(Concat("names no parameter of this controller (\"", in.String(), "\")"));
  return index;
}

// {"parameter": p} for a trigger, "is" for a bool, greater/less for numbers, equals and
// notEquals for ints.
Condition ReadCondition(const JsonNode& in, const Data& data) {
  in.ExpectKeys({"parameter", "is", "greater", "less", "equals", "notEquals"});
  Condition c;
  c.parameter = ReadParameterName(in["parameter"], data);
  ParameterType type = data.parameters[size_t(c.parameter)].type;
  bool isNumber = type == ParameterType::Float || type == ParameterType::Int;
  struct Form {
    const char* key;
    Test test;
    bool fits;
  };
  // No form fits a trigger, so any test written for one fails below.
  const Form forms[] = {{"is", Test::If, type == ParameterType::Bool},
                        {"greater", Test::Greater, isNumber},
                        {"less", Test::Less, isNumber},
                        {"equals", Test::Equals, type == ParameterType::Int},
                        {"notEquals", Test::NotEquals, type == ParameterType::Int}};
  int found = 0;
  for (const Form& f : forms) {
    if (!in.Has(f.key)) continue;
    // Counts the keys present, so {"greater": 1, "less": 5} is refused; a range takes two
    // conditions on the same parameter.
    if (++found > 1) in.Fail("has more than one test");
    if (!f.fits) in[f.key].Fail(Concat("does not apply to the ", NameOf(type), " \"", in["parameter"].String(), "\""));
    c.test = f.test;
    // "is": false is stored as IfNot, so number stays unused for bools.
    if (f.test == Test::If) c.test = in[f.key].Bool() ? Test::If : Test::IfNot;
    else c.number = f.test == Test::Greater || f.test == Test::Less ? in[f.key].Float() : float(in[f.key].Int());
  }
  // A trigger without a test keeps the defaults of Condition: Test::If, which holds once its value
  // is above 0.5.
  if (!found && type != ParameterType::Trigger)
    in.Fail(Concat("needs a test for the ", NameOf(type), " \"", in["parameter"].String(), "\""));
  return c;
}

Transition ReadTransition(const JsonNode& in, const Data& data) {
  in.ExpectKeys({"to", "conditions", "exitTime", "duration"});
  Transition t;
  // Finds states listed later too, since ReadController stores all the names before it reads any
  // transition.
  t.to = data.StateIndex(in["to"].String());
  if (t.to < 0) in["to"].Fail(Concat("names no state of this controller (\"", in["to"].String(), "\")"));
  if (in.Has("conditions")) {
    JsonNode conditions = in["conditions"];
    conditions.ExpectArray();
    for (size_t i = 0; i < conditions.Size(); ++i) t.conditions.push_back(ReadCondition(conditions.At(i), data));
  }
  if (in.Has("exitTime")) {
    t.hasExitTime = true;
    t.exitTime = in["exitTime"].Float();
    if (t.exitTime < 0) in["exitTime"].Fail("is negative");
  }
  if (in.Has("duration")) t.duration = in["duration"].Float();
  // The default duration is 0, so a negative one can only come from the file and the key is there
  // to be named in the message.
  if (t.duration < 0) in["duration"].Fail("is negative");
  // An empty "conditions" array counts as no conditions.
  if (t.conditions.empty() && !t.hasExitTime) in.Fail("needs conditions or an exit time, or it would fire at once");
  return t;
}

std::vector<Transition> ReadTransitions(const JsonNode& in, const Data& data) {
  in.ExpectArray();
  std::vector<Transition> out;
  for (size_t i = 0; i < in.Size(); ++i) out.push_back(ReadTransition(in.At(i), data));
  return out;
}

// Returns the clip's index in data.clips and adds it only if it is not there yet. If the source
// gives equal references for the same path, then walk, run, walk yield 0, 1, 0 and two clips are
// stored.
int AddClip(const JsonNode& in, Data& data, const ClipSource& clips) {
  std::string error;
  AssetRef<AnimationClip> clip = clips(in.String(), error);
  if (!clip) in.Fail(Concat("cannot be loaded: ", error));
  for (size_t i = 0; i < data.clips.size(); ++i)
    if (data.clips[i] == clip) return int(i);
  data.clips.push_back(clip);
  return int(data.clips.size() - 1);
}

void ReadBlend(const JsonNode& in, State& state, Data& data, const ClipSource& clips) {
  in.ExpectKeys({"parameter", "motions"});
  state.blendParameter = ReadParameterName(in["parameter"], data);
  if (data.parameters[size_t(state.blendParameter)].type != ParameterType::Float)
    in["parameter"].Fail("is not a float parameter");
  JsonNode motions = in["motions"];
  motions.ExpectArray();
  if (motions.Size() == 0) motions.Fail("is empty");
  for (size_t i = 0; i < motions.Size(); ++i) {
    JsonNode m = motions.At(i);
    m.ExpectKeys({"clip", "threshold"});
    Motion motion{AddClip(m["clip"], data, clips), m["threshold"].Float()};
    // Thresholds must rise strictly: 0, 0.5, 1 passes, while 0, 0.5, 0.5 fails at the third
    // motion. State::motions promises this order to its users.
    if (!state.motions.empty() && motion.threshold <= state.motions.back().threshold)
      m["threshold"].Fail("is not above the previous motion's threshold");
    state.motions.push_back(motion);
  }
}

void ReadState(const JsonNode& in, State& state, Data& data, const ClipSource& clips) {
  in.ExpectKeys({"name", "clip", "blend", "speed", "loop", "transitions"});
  // The two are equal when both keys are present or both are missing, and either case is a fault.
  if (in.Has("clip") == in.Has("blend")) in.Fail("needs either a clip or a blend");
  // A single clip leaves blendParameter at -1, which tells it from a blend; its threshold of 0
  // means nothing.
  if (in.Has("clip")) state.motions.push_back({AddClip(in["clip"], data, clips), 0});
  else ReadBlend(in["blend"], state, data, clips);
  if (in.Has("speed")) state.speed = in["speed"].Float();
  if (state.speed < 0) in["speed"].Fail("is negative: a state plays forwards, or stands still at 0");
  if (in.Has("loop")) state.loop = in["loop"].Bool();
  if (in.Has("transitions")) state.transitions = ReadTransitions(in["transitions"], data);
}

std::shared_ptr<AnimatorController> ReadController(const JsonNode& in, const ClipSource& clips) {
  in.ExpectKeys({"parameters", "states", "anyState"});
  auto data = std::make_shared<Data>();
  if (in.Has("parameters")) ReadParameters(in["parameters"], *data);
  JsonNode states = in["states"];
  states.ExpectArray();
  if (states.Size() == 0) states.Fail("is empty: the first state is where the animator starts");
  // Names first, so that transitions may lead to states listed after them.
  for (size_t i = 0; i < states.Size(); ++i) {
    states.At(i).ExpectKeys({"name", "clip", "blend", "speed", "loop", "transitions"});
    JsonNode name = states.At(i)["name"];
    if (data->StateIndex(name.String()) >= 0) name.Fail("repeats an earlier state");
    data->states.emplace_back().name = name.String();
  }
  // The states vector no longer grows here, so the reference passed to ReadState stays valid while
  // clips are added to the same Data.
  for (size_t i = 0; i < states.Size(); ++i) ReadState(states.At(i), data->states[i], *data, clips);
  if (in.Has("anyState")) data->anyState = ReadTransitions(in["anyState"], *data);
  auto controller = std::make_shared<AnimatorController>();
  controller->data = std::move(data);
  return controller;
}

}  // namespace

// These spellings are also the ones ReadType matches, so changing one changes what controller
// files may say, not just the messages.
const char* NameOf(ParameterType type) {
  switch (type) {
    case ParameterType::Float: return "float";
    case ParameterType::Int: return "int";
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Flags are stored as 0 or 1, so 0.5 splits them. Greater and Less are strict: "greater": 2 does
// not hold at 2. Exact comparison suits Equals and NotEquals because ReadCondition allows them for
// int parameters only, and those hold whole numbers.
bool Condition::Holds(float value) const {
  switch (test) {
    case Test::If: return value > 0.5f;
    case Test::IfNot: return value <= 0.5f;
    case Test::Greater: return value > number;
    case Test::Less: return value < number;
    case Test::Equals: return value == number;
    case Test::NotEquals: return value != number;
  }
  return false;
}

std::shared_ptr<AnimatorController> LoadController(const std::filesystem::path& file, const std::string& label,
                                                  const ClipSource& clips, std::string& error) {
  return LoadJsonAsset(file, label, error, [&](const JsonNode& in) { return ReadController(in, clips); });
}

}  // namespace Engine

// Exact, case-sensitive search; -1 means not found. It is also called while the list is still
// being filled, and then sees just the entries added so far.
int Platform::AnimatorController::Data::ParameterIndex(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

int Platform::AnimatorController::Data::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}
