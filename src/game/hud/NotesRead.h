// The notes the player has read in this level, in the order first read, to read again from
// the pause menu: a screen lists them by the name of each note's object, a page of rows at a
// time (Earlier and Later turn the pages); a row opens the note's text on a sheet of its own,
// whose Back returns to the list. Reading a note again does not list it twice. It sits on
// the HUD's canvas, which is always active, so it hears every note opened.
//
// Level authors set: Panel_Notes (the screen, authored inactive), Panel_Pause (the pause
// menu it is opened from and returns to), Rows (buttons, each with a Text under it for the
// note's name, calling ReadNote with its index), Text_Empty (shown while nothing is read),
// Button_Earlier, Button_Later, Panel_Sheet and Text_Sheet. Titles, Texts and FirstShown are
// state. Widgets call Open, Close, ReadNote, BackToList, Earlier and Later.
#pragma once

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "platform/Scene.h"
#include "platform/UI.h"

namespace Gravemoor {

class NotesRead : public Platform::Behaviour {
 public:
  using Object = Platform::Handle<Platform::GameObject>;
  Object Panel_Notes;
  Object Panel_Pause;
  std::vector<Object> Rows;
  Object Text_Empty;
  Object Button_Earlier;
  Object Button_Later;
  Object Panel_Sheet;
  Platform::Handle<Platform::Text> Text_Sheet;
  std::vector<std::string> Titles;
  std::vector<std::string> Texts;
  int FirstShown = 0;  // the index of the note on the first row

  void Awake() override;
  void Open();
  void Close();
  void ReadNote(int row);
  void BackToList();
  void Earlier();
  void Later();

  static void Reflect(Platform::TypeBuilder<NotesRead>& t) {
    using N = NotesRead;
    t.Field("Panel_Notes", &N::Panel_Notes).Required()
        .Field("Panel_Pause", &N::Panel_Pause)
        .Field("Rows", &N::Rows)
        .Field("Text_Empty", &N::Text_Empty)
        .Field("Button_Earlier", &N::Button_Earlier)
        .Field("Button_Later", &N::Button_Later)
        .Field("Panel_Sheet", &N::Panel_Sheet)
        .Field("Text_Sheet", &N::Text_Sheet)
        .Field("Titles", &N::Titles).State()
        .Field("Texts", &N::Texts).State()
        .Field("FirstShown", &N::FirstShown).State()
        .Method("Open", &N::Open)
        .Method("Close", &N::Close)
        .Method("ReadNote", &N::ReadNote)
        .Method("BackToList", &N::BackToList)
        .Method("Earlier", &N::Earlier)
        .Method("Later", &N::Later);
  }

 private:
  void OnNote(const NoteOpened& e);
  // Fills the rows from FirstShown and shows the turns that lead somewhere.
  void ShowList();
  std::vector<Platform::Handle<NoteScript>> notes_;  // the notes listed, to list each once
};

}  // namespace Gravemoor
