// The goal: shows the win screen and freezes the game (time scale 0) when the player walks
// into its trigger volume, or when its survival clock (game time, so it stands still while
// paused) runs out. Only a collider on the player's own transform wins, not one on a child.
//
// Level authors set: winUI (the win screen), player (the player's object), gameTime
// (seconds of survival until the win, one hour unless set), and a trigger collider on the
// same object. doubleDoors is kept for levels that name it; nothing reads it.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"

class YouWin : public Platform::Behaviour {
 public:
  Platform::Handle<Platform::GameObject> winUI;
  Platform::Handle<Platform::Transform> player;
  Platform::Handle<Platform::Transform> doubleDoors;
  float gameTime = 3600;
  bool hasWon = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;

  void ShowWinScreen();

  static void Reflect(Platform::TypeBuilder<YouWin>& t) {
    t.Field("winUI", &YouWin::winUI).Required()
        .Field("player", &YouWin::player).Required()
        .Field("doubleDoors", &YouWin::doubleDoors)
        .Field("gameTime", &YouWin::gameTime).Range(0, 1e7)
        .Field("hasWon", &YouWin::hasWon).State()
        .Method("ShowWinScreen", &YouWin::ShowWinScreen);
  }
};
