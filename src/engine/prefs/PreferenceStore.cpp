#include "engine/prefs/PreferenceStore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include "engine/content/JsonNode.h"
#include "platform/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/Browser.h"
#endif

namespace Engine {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Reads errno, so call it right after the failed call, before another one can change it.
std::string SystemError(const std::string& what, const fs::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
  // A write may take only part of the text, so the loop goes on from where the last one stopped;
  // an interrupted call is simply tried again.
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The rename is only durable once the folder's entry is on disk too.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a save writes to: a link is followed, so the file it names is replaced.
fs::path SavedFile(const fs::path& link) {
  std::error_code ec;
  fs::path file = fs::weakly_canonical(link, ec);
  return ec ? link : file;
}

std::string TemporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

// The pid in "prefs.json.tmp-PID-N" when `name` is one of the temporaries of `file`.
std::optional<pid_t> TemporaryOwner(const std::string& name, const fs::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  if (!name.starts_with(prefix)) return std::nullopt;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  pid_t pid = 0;
  auto [dash, error] = std::from_chars(first, last, pid);
  if (error != std::errc() || dash == first || pid <= 0 || dash == last || *dash != '-') return std::nullopt;
  unsigned count = 0;
  auto [end, countError] = std::from_chars(dash + 1, last, count);
  if (countError != std::errc() || end == dash + 1 || end != last) return std::nullopt;
  return pid;
}

bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A save killed half way leaves its temporary behind; nothing else ever removes it.
void RemoveStaleTemporaries(const fs::path& link) {
  const fs::path file = SavedFile(link);
  std::error_code ec;
  fs::directory_iterator entries(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
  for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    auto owner = TemporaryOwner(entries->path().filename().string(), file);
    std::error_code removeError;
    if (owner && !IsRunning(*owner) && entries->is_regular_file(removeError)) fs::remove(entries->path(), removeError);
  }
}

// Replaces `file` by `text` so that a crash at any point leaves the old or the new content.
// A link is followed, so the file it names is replaced and the link stays; the temporary
// file is the process's own, so two games saving at once never take each other's.
bool WriteAtomically(const fs::path& link, const std::string& text, std::string& error) {
  std::error_code ec;
  fs::path file = SavedFile(link);
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  static int saves = 0;
  fs::path temp = file.parent_path() / (TemporaryPrefix(file) + std::to_string(::getpid()) + "-" + std::to_string(++saves));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = SystemError("cannot create", temp);
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (!ok) error = SystemError("cannot write", temp);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = SystemError("cannot write", temp);
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = SystemError("cannot replace " + file.string() + " by", temp);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

// "prefs.json.corrupt-20261223-065800", with a counter if that name is taken.
fs::path AsideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &utc);
  fs::path aside = file.string() + stamp;
  std::error_code ec;
  // Looks at the name itself without following links, so a dangling link counts as taken too. The
  // counter starts at 2.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = file.string() + stamp + "-" + std::to_string(n);
  return aside;
}

// A float as JSON by its shortest exact decimal, so 0.3f is written 0.3, not 0.30000001192...
json FloatJson(float value) {
  char text[32];
  // to_chars writes no terminator, which strtod needs, so it is added by hand. The double read
  // back from "0.3" is then the one that prints as 0.3.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = 0;
  return std::strtod(text, nullptr);
}

json ToJson(const PreferenceStore::Value& value) {
  if (auto* f = std::get_if<float>(&value)) return FloatJson(*f);
  if (auto* i = std::get_if<int>(&value)) return *i;
  return std::get<std::string>(value);
}

// The whole file, or nullopt when it cannot be read (a folder, no permission).
std::optional<std::string> ReadText(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

PreferenceStore::Value ValueOf(const JsonNode& node) {
  const json& v = node.Value();
  // Integers are tested first, so 2 loads as an int and 2.0 as a float. A whole float is saved
  // with its ".0" and therefore keeps its type.
  if (v.is_number_integer()) return node.Int();
  if (v.is_number_float()) return node.Float();
  if (v.is_string()) return v.get<std::string>();
  node.Fail("expected an int, a float or a string");
}

const char* TypeName(const PreferenceStore::Value& v) {
  // Picked by the variant's index, so the order must match the alternatives of Value.
  static const char* names[] = {"an int", "a float", "a string"};
  return names[v.index()];
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
  RemoveStaleTemporaries(file_);
  Read();
}

void PreferenceStore::Read() {
  std::error_code ec;
  // A missing file is normal and passes without a warning. A dangling link does count as present,
  // and is set aside when reading it fails.
  if (!fs::exists(fs::symlink_status(file_, ec))) return;
  const std::string label = file_.string();
  auto text = ReadText(file_);
  if (!text) return SetAside(label + ": it cannot be read");
  try {
    json document = ParseJsonText(*text, label);
    JsonNode root(document, label);
    if (!document.is_object()) root.Fail("expected an object of keys and values");
    root.ForEachMember([&](const std::string& key, const JsonNode& node) { values_[key] = ValueOf(node); });
  } catch (const LevelError& e) {
    // Members before the faulty one are already in the map; clearing it makes loading all or
    // nothing.
    values_.clear();
    SetAside(e.what());
  }
}

void PreferenceStore::SetAside(const std::string& why) {
  fs::path aside = AsideName(file_);
  if (::rename(file_.c_str(), aside.c_str()) != 0) {
    // The unreadable file is still in place, so from here on Save must not replace it.
    locked_ = true;
    Platform::Log::Warning("preferences file ", why, "; it ", SystemError("cannot be renamed to", aside),
                           ", so the game goes on with default preferences and will not write over it");
    return;
  }
  Platform::Log::Warning("preferences file ", why, "; kept it as ", aside.string(),
                         " and the game goes on with default preferences");
}

template <class T>
std::optional<T> PreferenceStore::Typed(std::string_view key, const char* wanted) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* value = std::get_if<T>(&it->second)) return *value;
  // A float read of an int key (a hand-edited "MouseSensivity": 2) is no mismatch.
  if constexpr (std::is_same_v<T, float>)
    if (auto* i = std::get_if<int>(&it->second)) return float(*i);
  // The insert succeeds only the first time a key is seen, so a key read every frame warns once.
  if (warnedKeys_.insert(std::string(key)).second)
    Platform::Log::Warning("preference \"", key, "\" in ", file_.string(), " holds ", TypeName(it->second),
                           ", not ", wanted, "; reading the default instead");
  return std::nullopt;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  return Typed<int>(key, "an int").value_or(defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Typed<float>(key, "a float").value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Typed<std::string>(key, "a string").value_or(std::string(defaultValue));
}

// Replaces the old value whatever its type, so setting a key can turn an int into a string.
// Setting an equal value also marks the store as changed.
void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  changed_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  // JSON has no infinity or NaN. They would be written as null, which ValueOf rejects, and the
  // next load would set the whole file aside.
  if (!std::isfinite(value))
    return Platform::Log::Warning("preference \"", key, "\" not set: ", value, " cannot be stored");
  Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_ = true;
}

void PreferenceStore::DeleteAll() {
  // Must come before the clear, which would make the map look empty; deleting from an empty store
  // changes nothing.
  changed_ = changed_ || !values_.empty();
  values_.clear();
}

bool PreferenceStore::Save() {
  if (locked_) {
    Platform::Log::Warning("preferences not saved: ", file_.string(), " holds a file that could not be set aside");
    return false;
  }
  json root = json::object();
  for (auto& [key, value] : values_) root[key] = ToJson(value);
  std::string error;
  // A string the game stored need not be UTF-8; the file must be.
  if (!WriteAtomically(file_, root.dump(2, ' ', false, json::error_handler_t::replace) + "\n", error)) {
    Platform::Log::Warning("preferences not saved: ", error);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The file is in memory until the browser's storage has it.
  Browser::FlushStorage();
#endif
  changed_ = false;
  return true;
}

}  // namespace Engine
