/*
 * Reads animation clips from JSON and samples their curves. LoadClip hands ReadClip to the shared
 * JSON loader; for each curve the property is resolved first, because its width and kind decide
 * how key values are read. The checks made while reading are what Evaluate relies on: each curve
 * has at least one key, and times never go backwards. JsonNode's Fail does not return, so the code
 * after a failed check may take the value as good.
 */
#include "engine/animation/ClipData.h"

#include <algorithm>

#include "engine/content/JsonNode.h"

using namespace Platform;

namespace Engine {

namespace {

// The width is how many of a sample's four numbers the channel uses.
struct ChannelName {
  const char* name;
  Channel channel;
  int width;
};
constexpr ChannelName kChannels[] = {{"localPosition", Channel::LocalPosition, 3},
                                     {"localRotation", Channel::LocalRotation, 3},
                                     {"localScale", Channel::LocalScale, 3},
                                     {"active", Channel::Active, 1}};

// Zero marks a kind that cannot be animated, such as text or a whole number; ReadProperty refuses
// it.
int FieldWidth(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Float: return 1;
    case FieldKind::Vector2: return 2;
    case FieldKind::Vector3: return 3;
    case FieldKind::Vector4:
    case FieldKind::Color: return 4;
    default: return 0;
  }
}

// "localPosition", "active", or "<Component kind>.<field>".
void ReadProperty(const JsonNode& in, Curve& curve) {
  curve.property = in.String();
  for (const ChannelName& c : kChannels)
    if (curve.property == c.name) {
      curve.channel = c.channel, curve.width = c.width;
      return;
    }
  // The first dot splits the name, so "A.b" means field b of kind A.
  size_t dot = curve.property.find('.');
  if (dot == std::string::npos)
    in.Fail(Concat("\"", curve.property,
                   "\" is neither localPosition, localRotation, localScale, active nor Kind.field"));
  std::string kind = curve.property.substr(0, dot), field = curve.property.substr(dot + 1);
  curve.kind = TypeRegistry::Global().Find(kind);
  if (!curve.kind) in.Fail(Concat("names an unknown component kind \"", kind, "\""));
  curve.field = curve.kind->FindField(field);
  if (!curve.field) in.Fail(Concat("names no field \"", field, "\" of ", kind));
  curve.width = FieldWidth(curve.field->type->kind);
  if (!curve.width) in.Fail(Concat("names ", curve.property, ", which is not a number, vector, colour or flag"));
}

Sample ReadValue(const JsonNode& in, const Curve& curve) {
  // Unused numbers stay zero, which lets the tangent and interpolation loops run over all four
  // whatever the width.
  Sample v{};
  if (curve.IsFlag()) {
    v[0] = in.Bool() ? 1.0f : 0.0f;
  } else if (curve.width == 1) {
    v[0] = in.Float();
  } else {
    in.ExpectArray();
    if (int(in.Size()) != curve.width) in.Fail(Concat("needs ", curve.width, " numbers"));
    for (int i = 0; i < curve.width; ++i) v[size_t(i)] = in.At(size_t(i)).Float();
  }
  return v;
}

Interpolation ReadInterpolation(const JsonNode& in) {
  std::string s = in.String();
  if (s == "constant") return Interpolation::Constant;
  if (s == "linear") return Interpolation::Linear;
  if (s == "smooth") return Interpolation::Smooth;
  in.Fail(Concat("\"", s, "\" is not constant, linear or smooth"));
}

// Catmull-Rom slopes through the neighbours; flat at the ends so motion eases in and out.
void ComputeTangents(std::vector<Key>& keys) {
  // The bound i + 1 < size also covers lists of fewer than three keys, which have no inner key.
  // For keys at 0, 1 and 3 s with values 0, 2 and 6, the middle slope is (6 - 0) / (3 - 0) = 2 per
  // second. Where both neighbours share one time the slope is 0, which avoids dividing by zero.
  for (size_t i = 1; i + 1 < keys.size(); ++i) {
    float span = keys[i + 1].time - keys[i - 1].time;
    for (size_t c = 0; c < 4; ++c)
      keys[i].tangent[c] = span > 0 ? (keys[i + 1].value[c] - keys[i - 1].value[c]) / span : 0;
  }
}

void ReadKeys(const JsonNode& in, Curve& curve, float length) {
  in.ExpectArray();
  // Evaluate reads the first and last key unchecked, so an empty curve must not get through.
  if (in.Size() == 0) in.Fail("has no keys");
  for (size_t i = 0; i < in.Size(); ++i) {
    JsonNode k = in.At(i);
    k.ExpectKeys({"time", "value", "interpolation"});
    Key key;
    key.time = k["time"].Float();
    if (key.time < 0 || key.time > length) k["time"].Fail(Concat("lies outside the clip's 0..", length, " s"));
    // Equal times are allowed and make the value jump at that moment.
    if (!curve.keys.empty() && key.time < curve.keys.back().time) k["time"].Fail("comes before the previous key");
    key.value = ReadValue(k["value"], curve);
    if (k.Has("interpolation")) key.interpolation = ReadInterpolation(k["interpolation"]);
    // Overrides what the file says: a flag blended between 0 and 1 would be neither on nor off.
    if (curve.IsFlag()) key.interpolation = Interpolation::Constant;
    curve.keys.push_back(key);
  }
  // Needs the complete list, since each inner slope uses the key after it.
  ComputeTangents(curve.keys);
}

WrapMode ReadWrapMode(const JsonNode& in) {
  std::string s = in.String();
  const int* v = Describe(WrapMode{}).ValueOf(s);
  if (!v) in.Fail(Concat("\"", s, "\" is not Once, Loop or ClampForever"));
  return WrapMode(*v);
}

std::shared_ptr<AnimationClip> ReadClip(const JsonNode& in) {
  in.ExpectKeys({"name", "length", "wrapMode", "curves"});
  auto clip = std::make_shared<AnimationClip>();
  auto data = std::make_shared<AnimationClip::Data>();
  clip->name = in["name"].String();
  // Read before the curves, whose key times are checked against it.
  clip->length = in["length"].Float();
  if (clip->length < 0) in["length"].Fail("is negative");
  if (in.Has("wrapMode")) clip->wrapMode = ReadWrapMode(in["wrapMode"]);
  JsonNode curves = in["curves"];
  curves.ExpectArray();
  for (size_t i = 0; i < curves.Size(); ++i) {
    JsonNode c = curves.At(i);
    c.ExpectKeys({"path", "property", "keys"});
    Curve curve;
    if (c.Has("path")) curve.path = c["path"].String();
    ReadProperty(c["property"], curve);
    ReadKeys(c["keys"], curve, clip->length);
    data->curves.push_back(std::move(curve));
  }
  clip->data = std::move(data);
  return clip;
}

}  // namespace

Sample Curve::Evaluate(float time) const {
  // Outside the keys the end values hold, so a curve with a single key is constant. No wrapping
  // happens here.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than the time; the two returns above ensure that it exists and has
  // one before it. With keys at 0, 1, 1 and 2 s, time 1 gives the pair from the second key at 1 to
  // the key at 2, so the later duplicate wins.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  // The earlier key's mode governs the whole stretch up to the next key.
  if (a.interpolation == Interpolation::Constant) return a.value;
  // Above zero, because a.time <= time < b.time.
  float span = b.time - a.time;
  float u = (time - a.time) / span;
  Sample out{};
  if (a.interpolation == Interpolation::Linear) {
    for (size_t c = 0; c < 4; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * u;
    return out;
  }
  // Cubic Hermite between the two keys with their slopes.
  float u2 = u * u, u3 = u2 * u;
  // Halfway, at u = 0.5, the weights are 0.5, 0.125, 0.5 and -0.125. Slopes are per second while u
  // runs from 0 to 1, hence the factor span on both tangents below.
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  for (size_t c = 0; c < 4; ++c)
    out[c] = h00 * a.value[c] + h10 * span * a.tangent[c] + h01 * b.value[c] + h11 * span * b.tangent[c];
  return out;
}

std::shared_ptr<AnimationClip> LoadClip(const std::filesystem::path& file, const std::string& label,
                                        std::string& error) {
  return LoadJsonAsset(file, label, error, ReadClip);
}

}  // namespace Engine
