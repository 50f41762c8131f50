/*
 * Turns picture and material files into engine assets, and registers those readers, with the one
 * for glTF models, in an AssetStore. A picture's size is checked from its header before stb
 * decodes it to RGBA, and its mip chain is then read from the same bytes. A material is built from
 * JSON one key at a time, and its texture keys go back through the store, so loading a material
 * also loads its pictures. Failures come back as a null pointer and a text, and one bad key
 * refuses the whole material.
 */
#include "engine/render/AssetLoaders.h"

#include <stb/stb_image.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"
#include "engine/render/MipChain.h"
#include "engine/render/PictureDecodes.h"
#include "platform/Log.h"

namespace Engine {

using Platform::Color;
using nlohmann::json;

namespace {

// The size a PNG header claims, read from its IHDR chunk: stb refuses a claim too large to
// decode without saying it.
bool ClaimedPngSize(std::span<const uint8_t> bytes, int& w, int& h) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type at 12,
  // then width at 16 and height at 20.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
  auto bigEndian = [&](size_t at) {
    // The bytes 00 00 20 00 give 8192. Each is widened before its shift, so a high top byte does
    // not land in the sign bit of an int.
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  // A PNG side is at most 2^31 - 1, so both fit an int.
  w = int(bigEndian(16) & 0x7fffffff), h = int(bigEndian(20) & 0x7fffffff);
  // The sizes are already written by now, so they mean something only when this returns true.
  return std::memcmp(bytes.data() + 12, "IHDR", 4) == 0;
}

}  // namespace

bool MeasurePicture(std::span<const uint8_t> bytes, int& w, int& h, std::string& error) {
  int channels = 0;
  // stb takes the length as an int; DecodePicture's own cast relies on this test too.
  if (bytes.size() > size_t(std::numeric_limits<int>::max())) return error = "too large", false;
  bool known = stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels);
  // The header is read by hand only after stb refuses. A huge PNG then reaches the side test below
  // and is reported with its size; one within the limit passes here and gets stb's reason when
  // decoding fails.
  if (!known && !ClaimedPngSize(bytes, w, h)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
    return false;
  }
  // A side of exactly 8192 passes and 8193 does not, so the largest picture takes 8192 x 8192 x 4
  // bytes, or 256 MiB, before mips.
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return error = Platform::Concat(w, " x ", h, " pixels, more than ", kMaxPictureSide, " a side"), false;
  return true;
}

std::shared_ptr<Platform::Texture> DecodePicture(std::span<const uint8_t> bytes, std::string& error) {
  int w = 0, h = 0;
  // A header may claim any size: it is refused before a gigabyte of pixels is allocated.
  if (!MeasurePicture(bytes, w, h, error)) return nullptr;
  int channels = 0;
  // The final 4 makes stb expand grey or RGB pictures to four bytes a pixel; `channels` still
  // receives the file's own count and is not used.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "too large";
    return nullptr;
  }
  auto texture = std::make_shared<Platform::Texture>();
  texture->width = w, texture->height = h;
  // The pixels are copied so that stb's buffer can be freed at once, before the mip chain can fail
  // and return early.
  texture->pixels.assign(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  if (!ReadMipChain(bytes, w, h, texture->mips, texture->mipsAsLight, error)) return nullptr;
  return texture;
}

std::shared_ptr<Platform::Texture> LoadTexture(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes = ReadFileBytes(file);
  std::string why;
  // DecodePicture knows only bytes, so the file's name is added here, both to the error and to the
  // texture. ReleasePixels needs that name before it lets pixels go.
  auto texture = DecodePicture(bytes, why);
  if (!texture) error = file.string() + ": not a readable image (" + why + ")";
  else texture->file = file;
  return texture;
}

namespace {

bool ReadColor(const json& value, Color& out) {
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
  // Alpha starts at 1, so [1, 0.5, 0] is opaque. `out` is written only once every element has
  // proved to be a number.
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    c[i] = value[i].get<float>();
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ReadPair(const json& value, Platform::Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// Applies one key of a material file; false with `why` when its value is wrong.
bool ApplyMaterialKey(Platform::Material& m, const std::string& key, const json& value, AssetStore& store,
                      std::string& why) {
  if (key == "color" || key == "emissionColor") {
    if (!ReadColor(value, key == "color" ? m.color : m.emissionColor)) why = "expected [r, g, b] or [r, g, b, a]";
  } else if (key == "transparent") {
    if (value.is_boolean()) m.transparent = value.get<bool>();
    else why = "expected true or false";
  } else if (key == "keywords") {
    if (!value.is_array()) why = "expected a list of keyword names";
    // A value that is no list is replaced by an empty one, so the loop is skipped and the message
    // above stands.
    for (auto& k : value.is_array() ? value : json::array()) {
      if (k.is_string()) m.EnableKeyword(k.get<std::string>());
      else why = "expected a list of keyword names";
    }
  } else if (key == "worldTile") {
    if (value.is_number() && value.get<float>() >= 0) m.worldTile = value.get<float>();
    else why = "expected a size in metres, 0 or more";
  } else if (key == "texture" || key == "normalMap" || key == "roughnessMap" || key == "emissionMap") {
    // `slot` refers to the material's own field, and Load gets `why`, so whatever it reports there
    // refuses this key.
    auto& slot = key == "texture" ? m.mainTexture : key == "normalMap" ? m.normalMap
                 : key == "roughnessMap" ? m.roughnessMap : m.emissionMap;
    if (!value.is_string()) why = "expected a content path";
    else slot = store.Load<Platform::Texture>(value.get<std::string>(), why);
  } else if (key == "roughness" || key == "uvRotation" || key == "normalScale") {
    // The type is tested first because get<float> throws on a value that is no number. Only
    // roughness has a range; the other two take any number.
    if (!value.is_number()) why = "expected a number";
    else if (key == "roughness" && (value.get<float>() < 0 || value.get<float>() > 1)) why = "expected a number from 0 to 1";
    else (key == "roughness" ? m.roughness : key == "uvRotation" ? m.uvRotation : m.normalScale) = value.get<float>();
  } else if (key == "uvScale" || key == "uvOffset") {
    if (!ReadPair(value, key == "uvScale" ? m.uvScale : m.uvOffset)) why = "expected [u, v]";
  } else if (key == "doubleSided") {
    if (value.is_boolean()) m.doubleSided = value.get<bool>();
    else why = "expected true or false";
  } else {
    // Unknown keys are errors, so a key added to the chain above must also be added to this list.
    why = "unknown key (known: color, texture, worldTile, normalMap, normalScale, roughness, roughnessMap, "
          "emissionColor, emissionMap, keywords, transparent, uvScale, uvOffset, uvRotation, doubleSided)";
  }
  // An empty `why` is the only sign of success, so the caller must pass in an empty string for
  // each key.
  return why.empty();
}

}  // namespace

std::shared_ptr<Platform::Material> LoadMaterial(const std::filesystem::path& file, AssetStore& store,
                                                 std::string& error) {
  json doc;
  try {
    // A LevelError from either call ends here as text, so the caller sees a null pointer rather
    // than an exception.
    doc = ReadJsonFile(file, file.string());
    JsonNode(doc, file.string()).ExpectObject();
  } catch (const LevelError& e) {
    error = e.what();
    return nullptr;
  }
  auto material = std::make_shared<Platform::Material>();
  // nlohmann's json keeps its keys sorted, so with both "color" and "roughness" wrong, the error
  // names "color" whatever their order in the file.
  for (auto& [key, value] : doc.items()) {
    std::string why;
    if (!ApplyMaterialKey(*material, key, value, store, why)) {
      error = file.string() + ": /" + key + ": " + why;
      return nullptr;
    }
  }
  // An emission map glows by itself: white unless the file tints it.
  if (material->emissionMap) {
    // Done after the loop, when the result no longer depends on the order of keys. A colour given
    // in the file stays, even black.
    material->EnableKeyword("_EMISSION");
    if (!doc.contains("emissionColor")) material->emissionColor = Color::White();
  }
  return material;
}

// Swapping with an empty vector frees the memory, which clear() would keep reserved. A texture
// without a file keeps its pixels, since they could not be read again; width and height stay
// either way.
void ReleasePixels(Platform::Texture& texture) {
  if (texture.file.empty()) return;
  std::vector<uint8_t>().swap(texture.pixels);
  std::vector<uint8_t>().swap(texture.mips);
}

void RegisterRenderLoaders(AssetStore& store, bool keepPixels, std::shared_ptr<PictureDecodes> decodes) {
  // The loader holds its own share of `decodes`, keeping it alive as long as the loader. When it
  // is set, `keepPixels` has no effect here.
  store.RegisterLoader(Platform::Texture::AssetKind, [keepPixels, decodes](const std::filesystem::path& f, std::string& e) {
    if (decodes) return std::static_pointer_cast<Platform::Asset>(decodes->Start(f, e));
    auto texture = LoadTexture(f, e);
    // Decoded all the same, so a broken picture is refused with its level.
    if (texture && !keepPixels) ReleasePixels(*texture);
    return std::static_pointer_cast<Platform::Asset>(texture);
  });
  // The store is captured by reference because a material loads its textures through it, so Load
  // is entered again while this loader runs. The store must stay at the same address while its
  // loaders can be called.
  store.RegisterLoader(Platform::Material::AssetKind, [&store](const std::filesystem::path& f, std::string& e) {
    return std::static_pointer_cast<Platform::Asset>(LoadMaterial(f, store, e));
  });
  store.RegisterLoader(Platform::Mesh::AssetKind, [&store](const std::filesystem::path& f, std::string& e) {
    return std::static_pointer_cast<Platform::Asset>(LoadGltf(f, store, e));
  });
}

}  // namespace Engine
