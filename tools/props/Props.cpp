// The house's furniture, doors, lamps and the things the player picks up. Sizes in metres;
// furniture stands on y = 0 with its front facing -Z; parts that move have their origin
// where they hinge or slide.
#include "Props.h"

#include <cmath>

namespace PropGen {

namespace {

using glm::vec3;

// A door leaf of `width` × `height` from its hinge at x = 0, extending toward +X
// (`side` 1) or -X (`side` -1), 45 mm thick, with raised panels and a lever on each face.
void Leaf(Model& m, float width, float height, float side) {
  // Half the slab's thickness, as it spans -t to t. The caller must already have added a part
  // whose origin is on the hinge line.
  float t = 0.022f;
  // Takes distances from the hinge with a < b and mirrors them for side -1: 0.1 to 0.4 becomes
  // -0.4 to -0.1. Moving the corners avoids a negative scale.
  auto span = [&](float a, float b, float y0, float y1, float z0, float z1) {
    m.Block("wood", {side > 0 ? a : -b, y0, z0}, {side > 0 ? b : -a, y1, z1});
  };
  // Leaves 4 mm free at the hinge and at the lock edge and 10 mm above the floor.
  span(0.004f, width - 0.004f, 0.01f, height, -t, t);
  // Raised panels: two tall below, two short above the lock rail.
  for (float face : {-1.0f, 1.0f}) {
    // Panels start at the slab's surface and stand 8 mm proud: z -0.030 to -0.022 on one face,
    // 0.022 to 0.030 on the other.
    float z0 = face < 0 ? -t - 0.008f : t, z1 = face < 0 ? -t : t + 0.008f;
    for (int c = 0; c < 2; ++c) {
      // Two equal columns inside a 0.1 m border, each narrowed by 30 mm at both sides. A leaf 1 m
      // wide gets panels at 0.13 to 0.47 and 0.53 to 0.87.
      float a = 0.1f + float(c) * (width - 0.2f) / 2 + 0.03f, b = 0.1f + float(c + 1) * (width - 0.2f) / 2 - 0.03f;
      span(a, b, 0.15f, height * 0.45f, z0, z1);
      span(a, b, height * 0.52f, height - 0.15f, z0, z1);
    }
  }
  // Lever handles, a key plate below each, and three hinges.
  float hx = side * (width - 0.075f);
  for (float face : {-1.0f, 1.0f}) {
    // The middle of the 8 mm plate, so its back face lies exactly on the slab's surface.
    float z = face * (t + 0.004f);
    m.Block("brass", {hx - 0.022f, 0.88f, z - 0.004f}, {hx + 0.022f, 1.08f, z + 0.004f});
    m.TubeBetween("brass", {hx, 1.03f, z}, {hx, 1.03f, z + face * 0.05f}, 0.009f, 0.009f, 8);
    // The lever points back toward the hinge. For side -1 or face -1 the two corners come out
    // swapped, which Block accepts.
    m.Block("brass", {hx - side * 0.11f, 1.02f, z + face * 0.045f}, {hx + side * 0.005f, 1.04f, z + face * 0.06f});
  }
  // Hinges are centred on x = 0, the line the leaf turns about, so they stay in place as it
  // swings.
  for (float y : {0.2f, height * 0.5f, height - 0.25f})
    m.Block("brass", {-0.012f * side, y, -0.012f}, {0.012f * side, y + 0.1f, 0.012f});
}

// A door frame for an opening `width` × `height` in a wall about 0.2 m thick, centred on
// x = 0 and z = 0, with mouldings on both faces.
void Frame(Model& m, float width, float height) {
  // The jambs and head lie wholly outside the opening, leaving the full width and height for the
  // leaf. The depth of 2 × 0.13 m lets the frame stand about 30 mm out of the wall on both faces.
  float w = width / 2, t = 0.06f, d = 0.13f;
  m.Block("wood", {-w - t, 0, -d}, {-w, height, d});
  m.Block("wood", {w, 0, -d}, {w + t, height, d});
  m.Block("wood", {-w - t, height, -d}, {w + t, height + t, d});
  for (float face : {-1.0f, 1.0f}) {
    float z0 = face * d, z1 = face * (d + 0.02f);
    // Sorts the two depths, as face -1 gives -0.13 and -0.15 in falling order.
    vec3 a{0, 0, std::min(z0, z1)}, b{0, 0, std::max(z0, z1)};
    // The moulding begins 20 mm back from the opening, so a strip of jamb shows, and its outer
    // part reaches 80 mm past the jamb to cover the joint with the wall.
    m.Block("wood", vec3(-w - 0.14f, 0, a.z), vec3(-w - 0.02f, height + 0.12f, b.z));
    m.Block("wood", vec3(w + 0.02f, 0, a.z), vec3(w + 0.14f, height + 0.12f, b.z));
    m.Block("wood", vec3(-w - 0.16f, height + 0.02f, a.z), vec3(w + 0.16f, height + 0.14f, b.z));
  }
}

// A pull handle: a brass bar on two posts, on a front facing -Z at `at`.
void Pull(Model& m, vec3 at, float length) {
  // The origin `at` lies on the front's surface and the posts reach 25 mm out to the bar's axis.
  // With length 0.12 the posts stand at ±0.06 and the bar runs to ±0.07.
  for (float s : {-1.0f, 1.0f}) m.Block("brass", at + vec3(s * length / 2 - 0.006f, -0.006f, -0.025f), at + vec3(s * length / 2 + 0.006f, 0.006f, 0));
  m.TubeBetween("brass", at + vec3(-length / 2 - 0.01f, 0, -0.025f), at + vec3(length / 2 + 0.01f, 0, -0.025f), 0.006f,
                0.006f, 6);
}

// The ball reaches back to 17 mm from the front while the neck runs to 20 mm, so they overlap and
// no gap shows.
void Knob(Model& m, vec3 at) {
  m.TubeBetween("brass", at, at + vec3(0, 0, -0.02f), 0.006f, 0.006f, 6);
  m.Ball("brass", Place(at + vec3(0, 0, -0.03f)), vec3(0.016f, 0.016f, 0.013f), 8);
}

// An open-fronted carcass: top, bottom, sides and back, `w` × `h` × `d`, standing on a plinth.
void Carcass(Model& m, float w, float h, float d, float plinth) {
  // Sides end at h and the top board lies on them, so the whole stands h + 0.025 high. The top
  // overhangs the front and sides by 20 mm but stays flush at the back, to stand against a wall.
  // The plinth is set back 20 mm at the front.
  float t = 0.02f;
  m.Block("wood", {-w / 2, plinth, -d / 2}, {-w / 2 + t, h, d / 2});
  m.Block("wood", {w / 2 - t, plinth, -d / 2}, {w / 2, h, d / 2});
  m.Block("wood", {-w / 2, plinth, d / 2 - t}, {w / 2, h, d / 2});
  m.Block("wood", {-w / 2 + t, plinth, -d / 2}, {w / 2 - t, plinth + t, d / 2});
  m.Block("wood", {-w / 2 - 0.02f, h, -d / 2 - 0.02f}, {w / 2 + 0.02f, h + 0.025f, d / 2});
  m.Block("wood", {-w / 2 + 0.01f, 0, -d / 2 + 0.02f}, {w / 2 - 0.01f, plinth, d / 2 - 0.01f});
}

}  // namespace

// The frame is part 0 and the leaf its child, with its pivot on the opening's left edge, so
// turning the part about Y swings the door. The leaf is 5 mm lower than the opening to clear the
// head.
Model SingleDoor() {
  Model m("door_single");
  const float w = 1.0f, h = 2.2f;
  m.AddPart("Frame", {0, 0, 0});
  Frame(m, w, h);
  m.AddPart("Leaf", {-w / 2, 0, 0}, 0);
  Leaf(m, w, h - 0.005f, 1);
  return m;
}

Model DoubleDoor() {
  Model m("door_double");
  const float w = 1.6f, h = 2.5f;
  m.AddPart("Frame", {0, 0, 0});
  Frame(m, w, h);
  m.AddPart("LeafLeft", {-w / 2, 0, 0}, 0);
  // Each leaf is 0.798 m wide and stops 4 mm short of that, so the free edges end at x = -0.006
  // and 0.006, a gap of 12 mm between the leaves.
  Leaf(m, w / 2 - 0.002f, h - 0.005f, 1);
  m.AddPart("LeafRight", {w / 2, 0, 0}, 0);
  Leaf(m, w / 2 - 0.002f, h - 0.005f, -1);
  return m;
}

Model Drawers() {
  Model m("drawers");
  const float w = 0.9f, h = 0.95f, d = 0.45f, plinth = 0.08f;
  m.AddPart("Body", {0, 0, 0});
  Carcass(m, w, h, d, plinth);
  // The space between the bottom board and the top, shared by three drawers: (0.95 - 0.08 - 0.02)
  // / 3 = 0.283.
  float opening = (h - plinth - 0.02f) / 3;
  // Three drawers need just two rails; a third would fall at the height of the top board.
  for (int i = 0; i < 2; ++i) {
    float y = plinth + 0.02f + opening * float(i + 1);
    m.Block("wood", {-w / 2 + 0.02f, y - 0.01f, -d / 2}, {w / 2 - 0.02f, y + 0.01f, d / 2 - 0.02f});
  }
  for (int i = 0; i < 3; ++i) {
    // Counts down, so Drawer1 is the top one, at y = 0.677, and Drawer3 the lowest, at 0.11. The
    // last 0.01 lifts the drawer off the rail's upper half.
    float y0 = plinth + 0.02f + opening * float(2 - i) + 0.01f;
    // The pivot lies in the carcass's front plane, so moving the part toward -Z pulls the drawer
    // out.
    m.AddPart("Drawer" + std::to_string(i + 1), {0, y0, -d / 2}, 0);
    // The front is 5 mm narrower than the opening at both sides and ends 5 mm below the rail
    // above. The tray stops 40 mm before the back panel.
    float fw = w - 0.05f, fh = opening - 0.025f, depth = d - 0.06f, t = 0.015f;
    m.Block("wood", {-fw / 2, 0, -0.02f}, {fw / 2, fh, 0});
    // The sides and back are 30 mm lower than the front, and nothing closes the top, so the inside
    // can be seen when pulled out.
    m.Block("wood", {-fw / 2 + 0.01f, 0, 0}, {-fw / 2 + 0.01f + t, fh - 0.03f, depth});
    m.Block("wood", {fw / 2 - 0.01f - t, 0, 0}, {fw / 2 - 0.01f, fh - 0.03f, depth});
    m.Block("wood", {-fw / 2 + 0.01f, 0, depth - t}, {fw / 2 - 0.01f, fh - 0.03f, depth});
    m.Block("wood", {-fw / 2 + 0.01f, 0, 0}, {fw / 2 - 0.01f, t, depth});
    Pull(m, {0, fh / 2, -0.02f}, 0.12f);
  }
  return m;
}

Model Cabinet() {
  Model m("cabinet");
  const float w = 0.8f, h = 0.9f, d = 0.45f, plinth = 0.08f;
  m.AddPart("Body", {0, 0, 0});
  Carcass(m, w, h, d, plinth);
  // The fixed shelf is set 30 mm behind the front edge, so it stays clear of the closed door.
  m.Block("wood", {-w / 2 + 0.02f, 0.48f, -d / 2 + 0.03f}, {w / 2 - 0.02f, 0.5f, d / 2 - 0.02f});
  float dw = w - 0.01f, dh = h - plinth - 0.01f;
  // The door lies over the carcass's front edges, not between the sides, and hinges 5 mm in from
  // the left. Its shapes run from x = 0 to dw, putting the knob near the far edge.
  m.AddPart("Door", {-w / 2 + 0.005f, plinth + 0.005f, -d / 2}, 0);
  m.Block("wood", {0, 0, -0.022f}, {dw, dh, 0});
  m.Block("wood", {0.07f, 0.07f, -0.03f}, {dw - 0.07f, dh - 0.07f, -0.022f});
  Knob(m, {dw - 0.06f, dh * 0.6f, -0.022f});
  return m;
}

Model Wardrobe() {
  Model m("wardrobe");
  const float w = 1.2f, h = 2.0f, d = 0.6f, plinth = 0.1f;
  m.AddPart("Body", {0, 0, 0});
  Carcass(m, w, h, d, plinth);
  // The cornice starts at h + 0.025, where Carcass ends its top board; the two must change
  // together.
  m.Block("wood", {-w / 2 - 0.05f, h + 0.025f, -d / 2 - 0.05f}, {w / 2 + 0.05f, h + 0.08f, d / 2 + 0.01f});
  // The rail ends at the inner faces of the 20 mm sides.
  m.TubeBetween("brass", {-w / 2 + 0.02f, h - 0.15f, 0.02f}, {w / 2 - 0.02f, h - 0.15f, 0.02f}, 0.012f, 0.012f, 8);
  float dw = w / 2 - 0.006f, dh = h - plinth - 0.01f;
  for (float side : {1.0f, -1.0f}) {
    // Pivots are at x = -0.597 and 0.597 and the doors 0.594 wide, which leaves 6 mm between them.
    // Side 1 is the left door, seen from the front, and extends toward +X.
    m.AddPart(side > 0 ? "DoorLeft" : "DoorRight", {-side * (w / 2 - 0.003f), plinth + 0.005f, -d / 2}, 0);
    // Mirrors by swapping the corners, as the door leaves do, so both doors share one set of
    // distances from the hinge.
    auto block = [&](float a, float b, float y0, float y1, float z0, float z1) {
      m.Block("wood", {side > 0 ? a : -b, y0, z0}, {side > 0 ? b : -a, y1, z1});
    };
    block(0, dw, 0, dh, -0.022f, 0);
    block(0.08f, dw - 0.08f, 0.1f, dh * 0.55f, -0.03f, -0.022f);
    block(0.08f, dw - 0.08f, dh * 0.6f, dh - 0.1f, -0.03f, -0.022f);
    Knob(m, {side * (dw - 0.05f), dh * 0.5f, -0.022f});
  }
  return m;
}

Model Bed() {
  Model m("bed");
  // The height of the rails' underside; slats, mattress, pillow and blanket are stacked up from
  // it, so a change lifts them together but leaves the posts and the boards' tops where they are.
  const float w = 1.0f, l = 2.0f, clearance = 0.42f;
  m.AddPart("Bed", {0, 0, 0});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      float top = sz > 0 ? 1.15f : 0.8f;  // the head (+Z) stands taller than the foot
      vec3 c{sx * (w / 2 - 0.035f), 0, sz * (l / 2 - 0.035f)};
      m.Block("wood", c + vec3(-0.035f, 0, -0.035f), c + vec3(0.035f, top, 0.035f));
      // The ball's centre is 20 mm above the post and its radius 40 mm, so its lower part sinks
      // into the wood.
      m.Ball("wood", Place(c + vec3(0, top + 0.02f, 0)), vec3(0.04f), 8);
    }
  for (float sx : {-1.0f, 1.0f}) m.Block("wood", {sx * (w / 2) - 0.025f, clearance, -l / 2 + 0.07f}, {sx * (w / 2) + 0.025f, clearance + 0.14f, l / 2 - 0.07f});
  for (float sz : {-1.0f, 1.0f}) {
    float top = sz > 0 ? 1.05f : 0.7f;
    m.Block("wood", {-w / 2 + 0.07f, clearance, sz * (l / 2 - 0.035f) - 0.02f}, {w / 2 - 0.07f, top, sz * (l / 2 - 0.035f) + 0.02f});
  }
  for (int i = 0; i < 8; ++i) {
    // Eight slats share seven gaps: centres run from z = -0.85 to 0.85, about 0.243 apart.
    float z = -l / 2 + 0.15f + float(i) * (l - 0.3f) / 7;
    m.Block("pale_wood", {-w / 2 + 0.03f, clearance + 0.1f, z - 0.04f}, {w / 2 - 0.03f, clearance + 0.12f, z + 0.04f});
  }
  // The slats' upper face, where the mattress rests.
  float top = clearance + 0.12f;
  m.Block("linen", {-w / 2 + 0.04f, top, -l / 2 + 0.08f}, {w / 2 - 0.04f, top + 0.18f, l / 2 - 0.08f});
  // The negative tilt raises the pillow's edge at the headboard and presses the other one slightly
  // into the mattress.
  m.Box("linen", Place({0, top + 0.23f, l / 2 - 0.3f}, {-8, 0, 0}), {0.6f, 0.1f, 0.32f});
  float bz = l / 2 - 0.55f;  // the blanket covers the mattress from here to the foot and hangs down the sides
  m.Block("blanket", {-w / 2 + 0.02f, top + 0.18f, -l / 2 + 0.06f}, {w / 2 - 0.02f, top + 0.21f, bz});
  for (float sx : {-1.0f, 1.0f})
    m.Block("blanket", {sx * (w / 2 - 0.0f) - 0.015f, top - 0.05f, -l / 2 + 0.06f}, {sx * (w / 2) + 0.015f, top + 0.21f, bz});
  // A slightly tilted band across the blanket's head end, covering its square edge at bz.
  m.Box("blanket", Place({0, top + 0.215f, bz - 0.08f}, {6, 0, 0}), {w - 0.02f, 0.04f, 0.18f});
  return m;
}

// The body is a real open box of five boards, so its inside shows when the lid lifts. The lid and
// the padlock are separate children of the body.
Model Chest() {
  Model m("chest");
  const float w = 0.9f, h = 0.45f, d = 0.5f, t = 0.035f;
  m.AddPart("Body", {0, 0, 0});
  m.Block("wood", {-w / 2, 0, -d / 2}, {w / 2, t, d / 2});
  m.Block("wood", {-w / 2, 0, -d / 2}, {w / 2, h, -d / 2 + t});
  m.Block("wood", {-w / 2, 0, d / 2 - t}, {w / 2, h, d / 2});
  m.Block("wood", {-w / 2, 0, -d / 2}, {-w / 2 + t, h, d / 2});
  m.Block("wood", {w / 2 - t, 0, -d / 2}, {w / 2, h, d / 2});
  for (float x : {-0.3f, 0.3f}) {  // iron bands round the body
    // The bands stand 6 mm out from the wood and 2 mm below it, so their faces do not share a
    // plane with the boards.
    m.Block("iron", {x - 0.025f, -0.002f, -d / 2 - 0.006f}, {x + 0.025f, h, -d / 2});
    m.Block("iron", {x - 0.025f, -0.002f, d / 2}, {x + 0.025f, h, d / 2 + 0.006f});
  }
  for (float sx : {-1.0f, 1.0f})
    m.Block("iron", {sx * w / 2 - 0.006f, h * 0.3f, -0.06f}, {sx * w / 2 + 0.006f, h * 0.3f + 0.04f, 0.06f});
  m.Block("iron", {-0.035f, h - 0.07f, -d / 2 - 0.01f}, {0.035f, h - 0.01f, -d / 2});  // the hasp's staple plate
  m.TubeBetween("iron", {0, h - 0.04f, -d / 2 - 0.01f}, {0, h - 0.04f, -d / 2 - 0.03f}, 0.006f, 0.006f, 6);
  // The pivot is the top back edge, so the lid's shapes run from z = 0 at the hinge to -d at the
  // front, and turning it about X opens it.
  m.AddPart("Lid", {0, h, d / 2}, 0);
  m.Block("wood", {-w / 2 - 0.01f, 0, -d - 0.01f}, {w / 2 + 0.01f, 0.06f, 0});
  m.Block("wood", {-w / 2 + 0.02f, 0.06f, -d + 0.03f}, {w / 2 - 0.02f, 0.11f, -0.03f});
  // These bands use the same x as those on the body, so they line up when the lid is shut.
  for (float x : {-0.3f, 0.3f}) m.Block("iron", {x - 0.025f, 0.0f, -d - 0.016f}, {x + 0.025f, 0.116f, 0.004f});
  // With the lid shut this plate spans z = -0.272 to -0.262 in the body's frame, while the staple
  // runs from -0.26 to -0.28 and so pokes through by 8 mm.
  m.Block("iron", {-0.03f, -0.05f, -d - 0.022f}, {0.03f, 0.02f, -d - 0.012f});  // the hasp, over the staple
  // Placed at the staple's outer end and parented to the body, so it does not move with the lid.
  m.AddPart("Padlock", {0, h - 0.04f, -d / 2 - 0.03f}, 0);
  // The shackle's legs start 5 mm inside the brass body, which ends at y = -0.04, so no gap shows.
  for (float sx : {-1.0f, 1.0f}) m.TubeBetween("iron", {sx * 0.018f, -0.045f, 0}, {sx * 0.018f, 0.01f, 0}, 0.005f, 0.005f, 6);
  m.TubeBetween("iron", {-0.022f, 0.012f, 0}, {0.022f, 0.012f, 0}, 0.005f, 0.005f, 6);
  m.Block("brass", {-0.032f, -0.1f, -0.013f}, {0.032f, -0.04f, 0.013f});
  // The keyhole stands half a millimetre proud of the brass; level with it, the two faces would
  // flicker.
  m.Block("rubber", {-0.004f, -0.085f, -0.0135f}, {0.004f, -0.065f, -0.012f});
  return m;
}

Model CardboardBox() {
  Model m("box");
  const float w = 0.5f, h = 0.4f, d = 0.4f;
  m.AddPart("Box", {0, 0, 0});
  // A solid block: the box has no inside, and the flaps are thin plates on top with a 6 mm slit
  // between them.
  m.Block("cardboard", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
  m.Block("cardboard", {-w / 2, h, -d / 2}, {-0.003f, h + 0.006f, d / 2});
  m.Block("cardboard", {0.003f, h, -d / 2}, {w / 2, h + 0.006f, d / 2});
  // The tape lies over the slit, and the next two strips carry it down over the ends. It sits 2 mm
  // outside the cardboard throughout.
  m.Block("paper", {-0.04f, h + 0.006f, -d / 2 - 0.002f}, {0.04f, h + 0.008f, d / 2 + 0.002f});
  m.Block("paper", {-0.04f, h - 0.08f, -d / 2 - 0.002f}, {0.04f, h + 0.008f, -d / 2});
  m.Block("paper", {-0.04f, h - 0.08f, d / 2}, {0.04f, h + 0.008f, d / 2 + 0.002f});
  return m;
}

Model Crate() {
  Model m("crate");  // a 1 m cube around its centre, like the built-in cube, so it scales the same
  m.AddPart("Crate", {0, 0, 0});
  m.Block("boards", {-0.47f, -0.47f, -0.47f}, {0.47f, 0.47f, 0.47f});
  // Lays a batten along the 12 edges: a is the batten's direction, s1 and s2 choose one of its
  // four places. With a = 0, s1 = 1, s2 = -1 it spans all of x, y 0.41 to 0.5 and z -0.5 to -0.41.
  for (int a = 0; a < 3; ++a)
    for (float s1 : {-1.0f, 1.0f})
      for (float s2 : {-1.0f, 1.0f}) {
        vec3 lo(-0.5f), hi(0.5f);
        int b = (a + 1) % 3, c = (a + 2) % 3;
        lo[b] = s1 > 0 ? 0.41f : -0.5f, hi[b] = s1 > 0 ? 0.5f : -0.41f;
        lo[c] = s2 > 0 ? 0.41f : -0.5f, hi[c] = s2 > 0 ? 0.5f : -0.41f;
        m.Block("wood", lo, hi);
      }
  for (float s : {-1.0f, 1.0f}) {  // a diagonal brace on the front and back
    // The brace fills the 30 mm between the boards and the battens' outer face. Turned 45 degrees,
    // its ends reach about 0.44, inside the battens that begin at 0.41, so they are hidden.
    m.Box("wood", Place({0, 0, s * 0.485f}, {0, 0, 45}), {1.15f, 0.09f, 0.03f});
  }
  return m;
}

Model Table() {
  Model m("table");
  const float w = 1.2f, h = 0.76f, d = 0.7f;
  m.AddPart("Table", {0, 0, 0});
  m.Block("wood", {-w / 2, h - 0.04f, -d / 2}, {w / 2, h, d / 2});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      vec3 c{sx * (w / 2 - 0.07f), 0, sz * (d / 2 - 0.07f)};
      // Legs widen upward from 22 to 32 mm in radius and stop at the underside of the top.
      m.Tube("wood", Place(c), 0.022f, 0.032f, h - 0.04f, 8);
    }
  for (float s : {-1.0f, 1.0f}) {
    // The aprons follow the legs' centre lines, and their ends run a little way into the legs,
    // which hides the joint.
    m.Block("wood", {-w / 2 + 0.09f, h - 0.14f, s * (d / 2 - 0.07f) - 0.012f}, {w / 2 - 0.09f, h - 0.04f, s * (d / 2 - 0.07f) + 0.012f});
    m.Block("wood", {s * (w / 2 - 0.07f) - 0.012f, h - 0.14f, -d / 2 + 0.09f}, {s * (w / 2 - 0.07f) + 0.012f, h - 0.04f, d / 2 - 0.09f});
  }
  return m;
}

Model Chair() {
  Model m("chair");
  const float w = 0.44f, seat = 0.45f, d = 0.42f;
  m.AddPart("Chair", {0, 0, 0});
  m.Block("wood", {-w / 2, seat - 0.035f, -d / 2}, {w / 2, seat, d / 2});
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      float top = sz > 0 ? 0.95f : seat - 0.035f;  // the back legs carry on up as the back's posts
      vec3 c{sx * (w / 2 - 0.025f), 0, sz * (d / 2 - 0.025f)};
      m.Block("wood", c + vec3(-0.018f, 0, -0.018f), c + vec3(0.018f, top, 0.018f));
    }
  for (float y : {0.62f, 0.88f}) m.Block("wood", {-w / 2 + 0.02f, y, d / 2 - 0.04f}, {w / 2 - 0.02f, y + 0.06f, d / 2 - 0.01f});
  // The three spindles fill exactly the space between the two back rails, from 0.68, where the
  // lower one ends, to 0.88, where the upper one starts.
  for (float x : {-0.08f, 0.0f, 0.08f}) m.Block("wood", {x - 0.015f, 0.68f, d / 2 - 0.035f}, {x + 0.015f, 0.88f, d / 2 - 0.015f});
  for (float s : {-1.0f, 1.0f}) m.Block("wood", {s * (w / 2 - 0.025f) - 0.01f, 0.15f, -d / 2 + 0.04f}, {s * (w / 2 - 0.025f) + 0.01f, 0.17f, d / 2 - 0.04f});
  return m;
}

Model Ladder() {
  Model m("ladder");
  const float h = 2.6f, w = 0.45f;
  m.AddPart("Ladder", {0, 0, 0});
  for (float s : {-1.0f, 1.0f}) m.Block("pale_wood", {s * w / 2 - 0.03f, 0, -0.035f}, {s * w / 2 + 0.03f, h, 0.035f});
  for (int i = 0; i < 8; ++i) {
    // Eight rungs from 0.3 to 2.4 m, 0.3 m apart; their ends lie in the middle of the side rails.
    float y = 0.3f + float(i) * 0.3f;
    m.TubeBetween("pale_wood", {-w / 2, y, 0}, {w / 2, y, 0}, 0.016f, 0.016f, 8);
  }
  return m;
}

Model HangingLamp() {
  Model m("lamp_hanging");  // hangs from its origin on the cord; the bulb is 0.6 m below
  m.AddPart("Lamp", {0, 0, 0});
  m.Tube("iron", Place({0, -0.03f, 0}), 0.03f, 0.025f, 0.03f, 10);
  m.Tube("cord", Place({0, -0.48f, 0}), 0.004f, 0.004f, 0.45f, 6);
  m.Tube("iron", Place({0, -0.5f, 0}), 0.018f, 0.018f, 0.05f, 8);
  // Open at the bottom, where it is 0.22 m in radius, and capped at the top around the socket.
  m.Tube("iron", Place({0, -0.66f, 0}), 0.22f, 0.05f, 0.18f, 16, false, true);
  // The lining draws its inner wall alone and lies about 5 mm within the iron, so the two do not
  // coincide. The 0 before the last argument keeps the material's own tile size.
  m.Tube("shade", Place({0, -0.659f, 0}), 0.215f, 0.046f, 0.176f, 16, false, false, true, 0, false);
  // The bulb's lowest point is y = -0.655, just above the shade's rim at -0.66.
  m.Ball("bulb", Place({0, -0.6f, 0}), vec3(0.045f, 0.055f, 0.045f), 10);
  return m;
}

Model WallLamp() {
  Model m("lamp_wall");  // fixed to the wall at its origin, standing out toward -Z
  m.AddPart("Lamp", {0, 0, 0});
  m.Block("brass", {-0.05f, -0.08f, -0.015f}, {0.05f, 0.08f, 0});
  // The arm ends at z = -0.14, the edge of the cup, which has a radius of 0.03 around z = -0.17.
  m.TubeBetween("brass", {0, 0, -0.015f}, {0, 0.02f, -0.14f}, 0.008f, 0.008f, 8);
  m.Tube("brass", Place({0, 0.02f, -0.17f}), 0.03f, 0.02f, 0.03f, 10);
  // Open at both ends, so both walls are drawn; without the inner one the shade could vanish when
  // looked into.
  m.Tube("shade", Place({0, 0.04f, -0.17f}), 0.09f, 0.055f, 0.15f, 14, false, false, true);
  m.Ball("bulb", Place({0, 0.09f, -0.17f}), vec3(0.03f, 0.04f, 0.03f), 8);
  return m;
}

Model Flashlight() {
  Model m("flashlight");  // held at its origin, shining along +Z; the lens is at z = 0.11
  m.AddPart("Flashlight", {0, 0, 0});
  // The three tubes meet at z = -0.09 and 0.07; moving one end means moving its neighbour's too.
  m.TubeBetween("rubber", {0, 0, -0.09f}, {0, 0, 0.07f}, 0.017f, 0.018f, 12);
  m.TubeBetween("iron", {0, 0, 0.07f}, {0, 0, 0.11f}, 0.019f, 0.027f, 12);
  m.TubeBetween("iron", {0, 0, -0.1f}, {0, 0, -0.09f}, 0.015f, 0.017f, 12);
  // A card faces -Z, so half a turn about Y points it forward. It lies half a millimetre in front
  // of the capped head, which would otherwise share its plane.
  m.Card("glass", Place({0, 0, 0.1105f}, {0, 180, 0}), {0.044f, 0.044f});
  m.Block("iron", {-0.005f, 0.016f, 0.02f}, {0.005f, 0.022f, 0.045f});
  return m;
}

Model Pistol() {
  Model m("pistol");  // held at its grip; the muzzle points along +Z
  m.AddPart("Pistol", {0, 0, 0});
  m.Block("gunmetal", {-0.014f, 0.04f, -0.06f}, {0.014f, 0.072f, 0.135f});   // slide
  m.Block("gunmetal", {-0.012f, 0.02f, -0.04f}, {0.012f, 0.04f, 0.12f});     // frame
  m.TubeBetween("gunmetal", {0, 0.056f, 0.135f}, {0, 0.056f, 0.142f}, 0.007f, 0.007f, 8);
  // Tilting by 14 degrees moves the grip's lower end back toward -Z. The side plates repeat the
  // same centre and angle so that they stay parallel to it.
  m.Box("gunmetal", Place({0, -0.02f, -0.03f}, {14, 0, 0}), {0.028f, 0.11f, 0.045f});  // grip
  // The plates are centred at 14.5 mm with the grip's face at 14, so they stand 2 mm out.
  for (float s : {-1.0f, 1.0f}) m.Box("wood", Place({s * 0.0145f, -0.02f, -0.03f}, {14, 0, 0}), {0.003f, 0.085f, 0.035f});
  m.Block("gunmetal", {-0.004f, -0.0f, 0.0f}, {0.004f, 0.005f, 0.06f});     // trigger guard
  m.Block("gunmetal", {-0.004f, 0.0f, 0.055f}, {0.004f, 0.02f, 0.06f});
  m.Box("gunmetal", Place({0, 0.012f, 0.025f}, {12, 0, 0}), {0.005f, 0.02f, 0.005f});  // trigger
  m.Block("gunmetal", {-0.003f, 0.072f, 0.12f}, {0.003f, 0.078f, 0.128f});  // sights
  m.Block("gunmetal", {-0.008f, 0.072f, -0.055f}, {0.008f, 0.078f, -0.048f});
  return m;
}

Model Bat() {
  Model m("baseball_bat");  // held at its origin, the barrel up along +Y
  m.AddPart("Bat", {0, 0, 0});
  // The bat is a stack of tubes, and each piece of bare wood starts at the height where the one
  // below ends: -0.115, 0.185, 0.455. Above the knob, radii match at the joints too, so the hidden
  // ends need no caps.
  m.Tube("pale_wood", Place({0, -0.13f, 0}), 0.024f, 0.02f, 0.015f, 12);
  m.Tube("pale_wood", Place({0, -0.115f, 0}), 0.013f, 0.016f, 0.3f, 12, false, false);
  // The wrap covers the lower 0.17 m of the handle, a little over 1 mm outside the wood so that it
  // hides it.
  m.Tube("cloth_dark", Place({0, -0.115f, 0}), 0.0145f, 0.016f, 0.17f, 12, false, false);
  m.Tube("pale_wood", Place({0, 0.185f, 0}), 0.016f, 0.033f, 0.27f, 12, false, false);
  m.Tube("pale_wood", Place({0, 0.455f, 0}), 0.033f, 0.03f, 0.27f, 12, false, true);
  return m;
}

Model Key() {
  Model m("key");  // an old iron key held by its bow at the origin; the bit points along +Z
  m.AddPart("Key", {0, 0, 0});
  const float r = 0.013f;
  // The bow is a ring of ten short tubes around z = -0.01. Its front edge falls at z = 0.003,
  // where the shaft starts, and the last angle is a full turn, which closes the ring.
  for (int i = 0; i < 10; ++i) {
    float a0 = 6.2831853f * float(i) / 10, a1 = 6.2831853f * float(i + 1) / 10;
    m.TubeBetween("brass", {std::cos(a0) * r, 0, std::sin(a0) * r - 0.01f}, {std::cos(a1) * r, 0, std::sin(a1) * r - 0.01f},
                  0.003f, 0.003f, 5);
  }
  m.TubeBetween("brass", {0, 0, 0.003f}, {0, 0, 0.07f}, 0.0035f, 0.0035f, 8);
  m.TubeBetween("brass", {0, 0, 0.006f}, {0, 0, 0.012f}, 0.0055f, 0.0055f, 8);
  m.Block("brass", {0.002f, -0.002f, 0.052f}, {0.016f, 0.002f, 0.068f});
  m.Block("brass", {0.002f, -0.002f, 0.058f}, {0.02f, 0.002f, 0.062f});
  return m;
}

Model MedKit() {
  Model m("medkit");
  const float w = 0.26f, h = 0.17f, d = 0.09f;
  m.AddPart("MedKit", {0, 0, 0});
  m.Block("medkit", {-w / 2, 0, -d / 2}, {w / 2, h, d / 2});
  for (float s : {-1.0f, 1.0f}) {
    // Puts the cross 2 mm out from whichever face is drawn, with lo below hi in both cases.
    float z0 = s < 0 ? -d / 2 - 0.002f : d / 2, z1 = s < 0 ? -d / 2 : d / 2 + 0.002f;
    m.Block("white", {-0.05f, h / 2 - 0.016f, z0}, {0.05f, h / 2 + 0.016f, z1});
    m.Block("white", {-0.016f, h / 2 - 0.05f, z0}, {0.016f, h / 2 + 0.05f, z1});
  }
  // A white line around the case, made as a thin slab 1 mm larger than it; just the rim shows.
  m.Block("white", {-w / 2 - 0.001f, h - 0.03f, -d / 2 - 0.001f}, {w / 2 + 0.001f, h - 0.025f, d / 2 + 0.001f});
  for (float s : {-1.0f, 1.0f}) m.Block("rubber", {s * 0.05f - 0.008f, h, -0.01f}, {s * 0.05f + 0.008f, h + 0.03f, 0.01f});
  // The bar begins 5 mm below the posts' tops so that they join.
  m.Block("rubber", {-0.058f, h + 0.025f, -0.011f}, {0.058f, h + 0.04f, 0.011f});
  return m;
}

Model Note() {
  Model m("note");  // a sheet lying flat, its writing read from the -Z side
  m.AddPart("Note", {0, 0, 0});
  m.Block("paper", {-0.075f, 0, -0.105f}, {0.075f, 0.0015f, 0.105f});
  // A quarter turn about X makes the card face up with its top edge toward +Z. It floats 0.2 mm
  // above the sheet so that the two surfaces do not fight.
  m.Card("note", Place({0, 0.0017f, 0}, {90, 0, 0}), {0.15f, 0.21f});
  return m;
}

Model Figure() {
  Model m("figure");  // the tall man in the nursery's corner, standing at the origin, facing -Z
  m.AddPart("Figure", {0, 0, 0});
  // A long coat from the shoulders to the shins, flattened front to back, open at the hem.
  m.Tube("coat", Place({0, 0.32f, 0}, {}, {1, 1, 0.62f}), 0.25f, 0.16f, 1.24f, 14, false, false);
  m.Ball("coat", Place({0, 1.56f, 0}), {0.2f, 0.07f, 0.11f}, 12);
  for (float s : {-1.0f, 1.0f}) {
    // Thin legs under the hem, the feet turned a little out.
    m.TubeBetween("coat", {s * 0.08f, 0.02f, 0.01f}, {s * 0.085f, 0.36f, 0}, 0.035f, 0.045f, 8);
    m.Box("coat", Place({s * 0.09f, 0.025f, -0.05f}, {0, s * 8, 0}), {0.08f, 0.05f, 0.24f});
    // Arms too long for the body: the hands hang past the knees, the fingers longer still.
    glm::vec3 shoulder{s * 0.19f, 1.52f, 0}, elbow{s * 0.23f, 1.05f, -0.03f}, wrist{s * 0.215f, 0.62f, -0.05f};
    m.TubeBetween("coat", shoulder, elbow, 0.05f, 0.042f, 8);
    m.TubeBetween("coat", elbow, wrist, 0.042f, 0.034f, 8);
    m.Ball("pale", Place(wrist + glm::vec3(0, -0.05f, 0)), {0.025f, 0.06f, 0.035f}, 8);
    for (int f = 0; f < 3; ++f) {
      glm::vec3 knuckle = wrist + glm::vec3(s * 0.008f * float(f - 1), -0.1f, 0.012f * float(f - 1));
      m.TubeBetween("pale", knuckle, knuckle + glm::vec3(s * 0.01f, -0.13f - 0.02f * float(f == 1), -0.01f), 0.007f,
                    0.004f, 5);
    }
  }
  // The neck, and the head hung to one side, under a crooked hat.
  m.TubeBetween("pale", {0, 1.6f, 0.01f}, {0.02f, 1.78f, 0.0f}, 0.04f, 0.036f, 8);
  glm::mat4 head = Place({0.04f, 1.9f, 0}, {0, 0, 14});
  m.Ball("pale", head, {0.09f, 0.13f, 0.105f}, 12);
  for (float s : {-1.0f, 1.0f}) m.Ball("ember", head * Place({s * 0.035f, 0.02f, -0.095f}), {0.016f, 0.009f, 0.01f}, 6);
  m.Tube("coat", head * Place({0, 0.095f, 0}, {-4, 0, 0}), 0.165f, 0.165f, 0.012f, 16);
  m.Tube("coat", head * Place({0, 0.105f, 0}, {-4, 0, 0}), 0.085f, 0.08f, 0.2f, 14);
  return m;
}

// The graveyard behind the main menu: a headstone with a rounded top on its plinth, a stone
// cross, and a length of iron railing; each stands on y = 0 facing -Z.
Model Headstone() {
  Model m("headstone");
  const float w = 0.62f, h = 0.78f, t = 0.12f;
  m.AddPart("Headstone", {0, 0, 0});
  m.Block("gravestone", {-w / 2 - 0.06f, 0, -t / 2 - 0.06f}, {w / 2 + 0.06f, 0.1f, t / 2 + 0.06f});
  m.Block("gravestone", {-w / 2, 0.1f, -t / 2}, {w / 2, h, t / 2});
  m.Tube("gravestone", Place({0, h, -t / 2}, {90, 0, 0}), w / 2, w / 2, t, 16);  // the rounded top
  m.Block("gravestone", {-w / 2 + 0.08f, h - 0.2f, -t / 2 - 0.012f}, {w / 2 - 0.08f, h - 0.17f, -t / 2});  // a carved line
  return m;
}

Model StoneCross() {
  Model m("stone_cross");
  m.AddPart("Cross", {0, 0, 0});
  m.Block("gravestone", {-0.28f, 0, -0.2f}, {0.28f, 0.18f, 0.2f});
  m.Block("gravestone", {-0.2f, 0.18f, -0.13f}, {0.2f, 0.3f, 0.13f});
  m.Block("gravestone", {-0.07f, 0.3f, -0.06f}, {0.07f, 1.35f, 0.06f});
  m.Block("gravestone", {-0.32f, 0.95f, -0.06f}, {0.32f, 1.08f, 0.06f});
  return m;
}

Model Railing() {
  Model m("railing");  // 2.4 m long from x = 0 to 2.4, 1.5 m high to its spear tips
  const float length = 2.4f;
  m.AddPart("Railing", {0, 0, 0});
  for (float y : {0.25f, 1.15f}) m.Block("iron", {0, y, -0.015f}, {length, y + 0.035f, 0.015f});
  for (int i = 0; i < 12; ++i) {
    float x = 0.1f + float(i) * (length - 0.2f) / 11;
    m.TubeBetween("iron", {x, 0, 0}, {x, 1.38f, 0}, 0.011f, 0.011f, 6);
    m.Tube("iron", Place({x, 1.38f, 0}), 0.022f, 0.0f, 0.1f, 6);  // the spear tip
  }
  m.Block("iron", {-0.035f, 0, -0.035f}, {0.035f, 1.45f, 0.035f});  // a post at its start
  m.Ball("iron", Place({0, 1.47f, 0}), glm::vec3(0.045f), 8);
  return m;
}

std::vector<Model> Props() {
  std::vector<Model> all;
  for (auto make : {SingleDoor, DoubleDoor, Drawers, Cabinet, Wardrobe, Bed, Chest, CardboardBox, Crate, Table, Chair,
                    Ladder, HangingLamp, WallLamp, Flashlight, Pistol, Bat, Key, MedKit, Note, Figure,
                    Headstone, StoneCross, Railing})
    all.push_back(make());
  return all;
}

}  // namespace PropGen
