// Part of gravemoor.js (a --pre-js): the preferences folder lives in the browser's IndexedDB.
// Its saved copy is read in before main() starts; the game writes it back after each save
// (Engine::Browser::FlushStorage). A browser that refuses the storage (a private window, a
// full disk) costs one warning, and the game goes on with what it has in memory.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/prefs';  // Engine::Browser::kPreferencesFile's folder
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    Module.storageRefused('it cannot be opened (' + e + ')');
    return;
  }
  addRunDependency('preferences');
  FS.syncfs(true, function (error) {
    if (error) Module.storageRefused('it cannot be read (' + error + ')');
    removeRunDependency('preferences');
  });
});

Module.storageRefused = function (why) {
  if (Module.storageWarned) return;
  Module.storageWarned = true;
  console.warn('[warning] preferences: the browser storage refused them: ' + why +
               '; the game goes on, but settings and progress will not outlast this page');
};
