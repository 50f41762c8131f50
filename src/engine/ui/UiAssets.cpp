/*
 * Turns files into sprites and fonts for the asset store. LoadSprite reads the bytes and then
 * chooses by extension: a ".sprite" file is JSON naming a shape to draw, and any other file is
 * decoded as a picture. A handled failure comes back as a null pointer with the reason in error,
 * so callers test the pointer first.
 */
#include "engine/ui/UiAssets.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/content/JsonNode.h"
#include "engine/render/AssetLoaders.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/SpriteShapes.h"

namespace Engine {

namespace {

constexpr int kMaxShapeSize = 2048;

// The stream only tests that the file opens, which gives an unreadable one its message here;
// ReadFileBytes then does the reading by itself.
bool ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  bytes = ReadFileBytes(file);
  return true;
}

std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// {"shape": "ring", "size": 128}
std::shared_ptr<Platform::Sprite> ShapeSprite(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                                              std::string& error) {
  const std::string label = file.string();
  try {
    nlohmann::json json = ParseJsonText(std::string(bytes.begin(), bytes.end()), label);
    JsonNode root(json, label);
    root.ExpectKeys({"shape", "size"});
    JsonNode shape = root["shape"];
    int size = 128;
    if (root.Has("size")) {
      size = root["size"].Int();
      // Relies on Fail leaving by exception: the catch below turns a LevelError into the error
      // text and a null sprite.
      if (size < 1 || size > kMaxShapeSize) root["size"].Fail("must be between 1 and " + std::to_string(kMaxShapeSize));
    }
    auto sprite = std::make_shared<Platform::Sprite>();
    if (!DrawShape(shape.String(), size, *sprite))
      shape.Fail("no shape \"" + shape.String() + "\" (there are " + Names(BuiltInShapeNames()) + ")");
    return sprite;
  } catch (const LevelError& e) {
    error = e.what();
    return nullptr;
  }
}

// Decoded rows run from the top; sprites keep theirs from the bottom.
std::shared_ptr<Platform::Sprite> PictureSprite(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                                                std::string& error) {
  std::string why;
  auto picture = DecodePicture(bytes, why);
  // The comma stores the message first and then yields nullptr as the returned value.
  if (!picture) return error = file.string() + ": not a readable image (" + why + ")", nullptr;
  int w = picture->width, h = picture->height;
  auto sprite = std::make_shared<Platform::Sprite>();
  sprite->width = w, sprite->height = h;
  sprite->pixels.resize(picture->pixels.size());
  // Four values a pixel. With h = 3, target rows 0, 1 and 2 are copied from source rows 2, 1 and
  // 0.
  size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(picture->pixels.data() + size_t(h - 1 - y) * row, row, sprite->pixels.data() + size_t(y) * row);
  return sprite;
}

}  // namespace

std::shared_ptr<Platform::Sprite> LoadSprite(const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(file, bytes, error)) return nullptr;
  // The comparison is case-sensitive, so ".SPRITE" would go to the picture decoder.
  return file.extension() == ".sprite" ? ShapeSprite(file, bytes, error) : PictureSprite(file, bytes, error);
}

std::shared_ptr<Platform::Font> LoadFont(const std::filesystem::path& file, std::string& error) {
  auto font = std::make_shared<Platform::Font>();
  if (!ReadBytes(file, font->data, error)) return nullptr;
  // The right side is built before the assignment, so the reason IsTrueType left in error survives
  // behind the path.
  if (!IsTrueType(font->data, error)) return error = file.string() + ": " + error, nullptr;
  return font;
}

}  // namespace Engine
