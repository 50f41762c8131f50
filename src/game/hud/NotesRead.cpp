/*
 * Collects each opened note once and pages through the collection. Titles, Texts and notes_ grow
 * together in OnNote, so one index means the same note in all three. FirstShown moves by whole
 * pages of Rows.size(), and ShowList redraws the rows after each move.
 */
#include "hud/NotesRead.h"

#include <algorithm>

#include "core/Activation.h"
#include "furniture/NoteScript.h"

namespace Gravemoor {

void NotesRead::Awake() { Listen(*this, &NotesRead::OnNote); }

void NotesRead::OnNote(const NoteOpened& e) {
  if (!e.note || std::find(notes_.begin(), notes_.end(), e.note) != notes_.end()) return;
  notes_.push_back(e.note);
  Titles.push_back(e.note->Name());
  Texts.push_back(e.text);
}

void NotesRead::Open() {
  SetActive(Panel_Pause, false);
  SetActive(Panel_Notes, true);
  BackToList();
}

void NotesRead::Close() {
  SetActive(Panel_Notes, false);
  SetActive(Panel_Pause, true);
}

void NotesRead::ReadNote(int row) {
  // With FirstShown at 8, row 1 opens note 9; a negative row counts as row 0, and a row past the
  // last note does nothing.
  const size_t index = size_t(FirstShown) + size_t(std::max(row, 0));
  if (index >= Texts.size()) return;
  if (Text_Sheet) Text_Sheet->text = Texts[index];
  SetActive(Panel_Sheet, true);
}

void NotesRead::BackToList() {
  SetActive(Panel_Sheet, false);
  ShowList();
}

void NotesRead::Earlier() {
  FirstShown = std::max(0, FirstShown - int(Rows.size()));
  ShowList();
}

void NotesRead::Later() {
  // With 4 rows and 10 notes the pages start at 0, 4 and 8; at 8, 12 is not below 10, so the last
  // page stays.
  if (FirstShown + Rows.size() < Titles.size()) FirstShown += int(Rows.size());
  ShowList();
}

void NotesRead::ShowList() {
  for (size_t row = 0; row < Rows.size(); ++row) {
    const size_t index = size_t(FirstShown) + row;
    SetActive(Rows[row], index < Titles.size());
    if (index >= Titles.size() || !Rows[row]) continue;
    if (auto* caption = Rows[row]->GetComponentInChildren<Platform::Text>(true)) caption->text = Titles[index];
  }
  SetActive(Text_Empty, Titles.empty());
  SetActive(Button_Earlier, FirstShown > 0);
  SetActive(Button_Later, FirstShown + Rows.size() < Titles.size());
}

}  // namespace Gravemoor
