// Preference files: any bytes read as the store's file, then written back.
#include <filesystem>

#include "FuzzKit.h"
#include "engine/prefs/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = FuzzKit::WriteInput("prefs", "json", data, size);
  {
    Engine::PreferenceStore store(FuzzKit::FileOf(path));
    store.SetInt("SavingIndex", store.GetInt("SavingIndex", 0) + 1);
    store.Save();
  }
  std::filesystem::remove_all(FuzzKit::FileOf("prefs"));  // with the copies of corrupt files set aside
  return 0;
}
