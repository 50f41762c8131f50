// A note lying in the level: reading it opens the HUD's note reader with noteText and hides
// the note's model and trigger; putting it back (the reader's close) shows them again. A
// note can be read any number of times.
//
// Level authors set: noteText, meshRenderer. The note's object carries a sphere collider as
// its trigger volume. isReading is state. Hooks may call Read and Unread.
#pragma once

#include <string>

#include "platform/Rendering.h"
#include "platform/Scene.h"

namespace Gravemoor {

class NoteScript : public Platform::Behaviour {
 public:
  std::string noteText;
  bool isReading = false;
  Platform::Handle<Platform::MeshRenderer> meshRenderer;

  void Read();
  void Unread();

  static void Reflect(Platform::TypeBuilder<NoteScript>& t) {
    t.Field("noteText", &NoteScript::noteText)
        .Field("isReading", &NoteScript::isReading).State()
        .Field("meshRenderer", &NoteScript::meshRenderer)
        .Method("Read", &NoteScript::Read)
        .Method("Unread", &NoteScript::Unread);
  }
};

}  // namespace Gravemoor
