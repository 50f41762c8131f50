/*
 * Runs a level: owns its objects, calls their lifecycle methods and advances time frame by frame.
 * Building, adding, activating and enabling all lead to RefreshEnabled, where a component enters
 * or leaves the tick lists and gets OnEnable or OnDisable. Starts, removals, sequences and
 * invocations wait in queues that Frame works through at set points. Callbacks may change those
 * queues and lists, which is why the walks go by index, over swapped-out queues or through
 * handles. Between BeginBuild and EndBuild new objects are held back, so the whole batch exists
 * before its first Awake.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/content/AssetStore.h"
#include "engine/scene/EngineAccess.h"
#include "engine/scene/LevelScope.h"
#include "engine/scene/RangeGuard.h"

using namespace Platform;

namespace Engine {

World* World::current_ = nullptr;

namespace {
enum TickList { UpdateList, LateUpdateList, FixedUpdateList, TickListCount };

// A list of ticking behaviours that tolerates changes while it is being walked: removal
// leaves a hole, additions go to the end, holes are closed after the walk.
struct Ticks {
  std::vector<Behaviour*> items;
  size_t holes = 0;
  int list = 0;

  void Add(Behaviour& b) {
    // The slot kept with the behaviour is its index here, which lets Remove work without a search;
    // a negative slot means not listed.
    EngineAccess::TickSlot(b, list) = int(items.size());
    items.push_back(&b);
  }
  void Remove(Behaviour& b) {
    int& slot = EngineAccess::TickSlot(b, list);
    if (slot < 0) return;
    items[size_t(slot)] = nullptr;
    slot = -1;
    ++holes;
  }
  template <class F>
  void Run(F&& tick) {
    // Indexed, with the size read again each time, because a tick may append and so reallocate the
    // vector.
    for (size_t i = 0; i < items.size(); ++i) {
      Behaviour* b = items[i];
      // A behaviour that joins during the walk without having had its Start is passed over until
      // RunStarts has reached it.
      if (b && EngineAccess::Started(*b)) tick(*b);
    }
    Compact();
  }
  void Compact() {
    if (!holes) return;
    size_t out = 0;
    for (Behaviour* b : items)
      if (b) {
        // Slots follow the items as they move: with A, a hole and C, the item C goes from slot 2
        // to slot 1.
        EngineAccess::TickSlot(*b, list) = int(out);
        items[out++] = b;
      }
    items.resize(out);
    holes = 0;
  }
  void Clear() {
    for (Behaviour* b : items)
      if (b) EngineAccess::TickSlot(*b, list) = -1;
    items.clear();
    holes = 0;
  }
};

struct Sequence {
  Behaviour* owner;
  // The outermost coroutine, through which the whole sequence is destroyed; state.leaf is
  // whichever one is actually waiting.
  Coroutine::Handle top;
  SequenceState state;
  bool running = false;
  bool dead = false;
};

struct Invocation {
  Behaviour* owner;
  std::string method;
  double at;
  float rate;  // < 0: once
  bool dead = false;
};

struct DelayedDestroy {
  Handle<Object> target;
  double at;
};

constexpr double kClockTolerance = 1e-6;

// Removes one element, looking from the back: teardown removes in reverse order of creation.
template <class T>
void EraseFromBack(std::vector<T*>& list, const T* item) {
  // base() of a reverse iterator points one element past it, so the step by next makes erase hit
  // the item itself.
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it != list.rend()) list.erase(std::next(it).base());
}
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

struct World::Impl {
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
  Ticks ticks[TickListCount];
  std::vector<Handle<Behaviour>> startQueue;
  std::vector<std::unique_ptr<Sequence>> sequences;
  std::vector<Invocation> invocations;
  std::vector<Handle<Object>> destroyQueue;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<GameObject*> pendingBuild;
  std::vector<std::vector<Component*>> enabledByKind;
  RangeGuard ranges;
  int building = 0;

  std::vector<Component*>& EnabledOf(const Component& c) {
    size_t kind = c.Type().index;
    // Grows when a kind's index lies beyond the end. That can move the lists, so a returned
    // reference must not be kept across another call.
    if (enabledByKind.size() <= kind) enabledByKind.resize(kind + 1);
    return enabledByKind[kind];
  }

  Impl() {
    for (int i = 0; i < TickListCount; ++i) ticks[i].list = i;
  }
};

World::World(WorldOptions options)
    : options_(std::move(options)),
      assets_(std::make_unique<AssetStore>(options_.contentRoot)),
      level_(std::make_unique<LevelScope>()),
      impl_(std::make_unique<Impl>()) {
  assert(!current_ && "one world at a time");
  current_ = this;
  Random::Seed(options_.seed);
}

World::~World() {
  // The level goes while the systems and current_ are still there, because LevelUnloading and the
  // objects' last callbacks may use them.
  ClearLevel();
  systems_.clear();
  services_ = {};
  current_ = nullptr;
}

World& World::Current() {
  assert(current_ && "no world is running");
  return *current_;
}

World* World::CurrentOrNull() { return current_; }

// ---- objects -------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(EngineAccess::NewObject());
  GameObject& object = *owned;
  impl_->objects.emplace(&object, std::move(owned));
  object.SetName(std::move(name));
  auto transform = std::make_unique<Transform>();
  EngineAccess::SetOwner(*transform, object, *TypeRegistry::Global().Find(typeid(Transform)));
  EngineAccess::SetTransform(object, *transform);
  // Counted as awoken from the start, so the later passes do not call Awake on it.
  EngineAccess::Awoken(*transform) = true;
  EngineAccess::Components(object).push_back(std::move(transform));
  Transform* p = parent;
  EngineAccess::Parent(object.transform()) = p;
  (p ? EngineAccess::Children(*p) : roots_).push_back(&object.transform());
  bool parentActive = !p || p->gameObject().ActiveInHierarchy();
  // During a build the object is neither live nor active yet; EndBuild settles that for the whole
  // batch.
  if (impl_->building) {
    impl_->pendingBuild.push_back(&object);
  } else {
    EngineAccess::Live(object) = true;
    EngineAccess::ActiveInHierarchy(object) = parentActive && object.ActiveSelf();
  }
  return object;
}

void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
  std::function<void(Transform&)> walk = [&](Transform& t) {
    // False skips this object's children only; the walk goes on with its siblings.
    if (!visit(t.gameObject())) return;
    for (size_t i = 0; i < EngineAccess::Children(t).size(); ++i) walk(*EngineAccess::Children(t)[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void World::Reparent(Transform& child, Transform* parent) {
  ++structureVersion_;
  auto& oldList = child.Parent() ? EngineAccess::Children(*child.Parent()) : roots_;
  oldList.erase(std::find(oldList.begin(), oldList.end(), &child));
  EngineAccess::Parent(child) = parent;
  (parent ? EngineAccess::Children(*parent) : roots_).push_back(&child);
  if (EngineAccess::Live(child.gameObject())) ActiveChanged(child.gameObject());
}

// ---- lifecycle -----------------------------------------------------------------------------

namespace {
bool WantsEnable(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  return c.gameObject().ActiveInHierarchy() && (!b || b->Enabled()) && !EngineAccess::Destroying(c);
}
}  // namespace

void World::BeginBuild() { ++impl_->building; }

void World::EndBuild() {
  // Builds may nest; only the outermost end releases the batch.
  if (--impl_->building > 0) return;
  std::vector<GameObject*> built;
  built.swap(impl_->pendingBuild);
  for (GameObject* o : built) EngineAccess::Live(*o) = true;
  // Parents come before their children in creation order, so one pass settles activity.
  for (GameObject* o : built) {
    Transform* p = o->transform().Parent();
    EngineAccess::ActiveInHierarchy(*o) = o->ActiveSelf() && (!p || p->gameObject().ActiveInHierarchy());
  }
  std::vector<Handle<Component>> toAwake;
  for (GameObject* o : built)
    if (o->ActiveInHierarchy())
      for (auto& c : o->Components())
        if (!EngineAccess::Awoken(*c)) toAwake.emplace_back(c.get());
  // Two passes, so that OnEnable in the second finds the rest of the batch awoken. The flag is
  // tested again since an earlier Awake may have led to this one already.
  for (auto& c : toAwake)
    if (c && !EngineAccess::Awoken(*c)) {
      EngineAccess::Awoken(*c) = true;
      c->Awake();
    }
  for (auto& c : toAwake)
    if (c) RefreshEnabled(*c);
}

void World::RefreshEnabled(Component& c) {
  // Awoken is part of the test so that OnEnable cannot come before Awake.
  bool want = WantsEnable(c) && EngineAccess::Awoken(c);
  bool& notified = EngineAccess::EnabledNotified(c);
  if (want == notified) return;
  // Recorded before the callbacks, so a component that switches itself off in OnEnable is handled
  // as a fresh change in the nested call.
  notified = want;
  ++structureVersion_;
  auto* b = dynamic_cast<Behaviour*>(&c);
  bool indexed = typeid(c) != typeid(Transform);  // every object has one; nobody asks for them
  if (indexed && want) impl_->EnabledOf(c).push_back(&c);
  if (indexed && !want) EraseFromBack(impl_->EnabledOf(c), &c);
  if (want) {
    if (b) {
      const TypeInfo& t = c.Type();
      if (t.hasUpdate) impl_->ticks[UpdateList].Add(*b);
      if (t.hasLateUpdate) impl_->ticks[LateUpdateList].Add(*b);
      if (t.hasFixedUpdate) impl_->ticks[FixedUpdateList].Add(*b);
      // Start runs once in a lifetime, and the queue holds a behaviour once however often it is
      // switched on before then.
      if (!EngineAccess::Started(*b) && !EngineAccess::StartQueued(*b)) {
        EngineAccess::StartQueued(*b) = true;
        impl_->startQueue.emplace_back(b);
      }
    }
    c.OnEnable();
  } else {
    if (b)
      for (auto& list : impl_->ticks) list.Remove(*b);
    c.OnDisable();
  }
}

const std::vector<std::vector<Component*>>& World::EnabledByKind() const { return impl_->enabledByKind; }

void World::ComponentAdded(Component& c) {
  ++structureVersion_;
  GameObject& o = c.gameObject();
  // During a build or on an inactive object nothing runs yet; EndBuild or ActiveChanged wakes the
  // component later.
  if (!EngineAccess::Live(o) || !o.ActiveInHierarchy()) return;
  EngineAccess::Awoken(c) = true;
  c.Awake();
  RefreshEnabled(c);
}

void World::EnabledChanged(Behaviour& b) {
  if (!EngineAccess::Live(b.gameObject())) return;
  RefreshEnabled(b);
}

void World::ActiveChanged(GameObject& object) {
  if (!EngineAccess::Live(object)) return;
  std::vector<GameObject*> changed;
  // The flags of the whole subtree are settled before the callbacks below run, so a callback sees
  // the new state of parents and children alike.
  std::function<void(GameObject&)> settle = [&](GameObject& o) {
    Transform* p = o.transform().Parent();
    bool active = o.ActiveSelf() && (!p || p->gameObject().ActiveInHierarchy());
    if (active != o.ActiveInHierarchy()) {
      EngineAccess::ActiveInHierarchy(o) = active;
      changed.push_back(&o);
    }
    for (Transform* child : o.transform().Children()) settle(child->gameObject());
  };
  settle(object);
  for (GameObject* o : changed) {
    if (!o->ActiveInHierarchy()) {
      for (auto& c : o->Components()) {
        // Going inactive ends the object's sequences, while merely disabling a behaviour leaves
        // them running.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopSequences(*b);
        RefreshEnabled(*c);
      }
      continue;
    }
    // Handles in a separate list, because Awake may add components to the object and so move its
    // own list.
    std::vector<Handle<Component>> components;
    for (auto& c : o->Components()) components.emplace_back(c.get());
    for (auto& c : components)
      if (c && !EngineAccess::Awoken(*c) && o->ActiveInHierarchy()) {
        EngineAccess::Awoken(*c) = true;
        c->Awake();
      }
    for (auto& c : components)
      if (c) RefreshEnabled(*c);
  }
}

void World::RunStarts() {
  // A Start may enable further behaviours; they are started in the next round of this loop, within
  // the same call.
  while (!impl_->startQueue.empty()) {
    std::vector<Handle<Behaviour>> queue;
    queue.swap(impl_->startQueue);
    for (auto& h : queue) {
      Behaviour* b = h.Get();
      if (!b) continue;
      // Cleared before the tests below, or a behaviour found disabled here could not be queued
      // again.
      EngineAccess::StartQueued(*b) = false;
      if (EngineAccess::Started(*b)) continue;
      if (!EngineAccess::EnabledNotified(*b)) continue;  // queued again when next enabled
      EngineAccess::Started(*b) = true;
      b->Start();
    }
  }
}

// ---- removal -------------------------------------------------------------------------------

void World::Destroy(Object& object, float delay) {
  if (delay > 0) {
    // Due in scaled time, so the countdown stands still while timeScale is 0.
    impl_->delayedDestroys.push_back({Handle<Object>(&object), time_.clock + delay});
    return;
  }
  // Only queued, so a behaviour may destroy itself while its own method is still running;
  // RunDestroys does the removal.
  impl_->destroyQueue.emplace_back(&object);
}

void World::DestroyNow(GameObject& object) {
  if (EngineAccess::Destroying(object)) return;
  ++structureVersion_;
  EngineAccess::Destroying(object) = true;
  // Children first, so a parent's OnDestroy still finds its transform whole.
  while (!object.transform().Children().empty()) DestroyNow(object.transform().Children().back()->gameObject());
  for (auto& c : object.Components()) TearDown(*c);
  Transform& t = object.transform();
  EraseFromBack(t.Parent() ? EngineAccess::Children(*t.Parent()) : roots_, &t);
  impl_->objects.erase(&object);
}

void World::TearDown(Component& c) {
  bool wasAwake = EngineAccess::Awoken(c);
  // Marked first, since WantsEnable then says no and RefreshEnabled gives an enabled component its
  // OnDisable before OnDestroy.
  EngineAccess::Destroying(c) = true;
  RefreshEnabled(c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    StopSequences(*b);
    CancelInvoke(*b, "");
  }
  if (wasAwake) c.OnDestroy();
}

void World::DestroyComponentNow(Component& c) {
  ++structureVersion_;
  if (dynamic_cast<Transform*>(&c)) {
    Log::Warning("a transform cannot be removed from ", c.gameObject().Path(), "; remove the object instead");
    return;
  }
  TearDown(c);
  auto& list = EngineAccess::Components(c.gameObject());
  list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }));
}

void World::RunDestroys() {
  auto& delayed = impl_->delayedDestroys;
  for (size_t i = 0; i < delayed.size();) {
    if (!delayed[i].target) {
      delayed.erase(delayed.begin() + long(i));
    } else if (time_.clock + kClockTolerance >= delayed[i].at) {
      impl_->destroyQueue.push_back(delayed[i].target);
      delayed.erase(delayed.begin() + long(i));
    } else {
      ++i;
    }
  }
  // Loops because an OnDestroy may queue more removals. An entry whose target went earlier, queued
  // twice or gone with its parent, yields null and matches neither cast.
  while (!impl_->destroyQueue.empty()) {
    std::vector<Handle<Object>> queue;
    queue.swap(impl_->destroyQueue);
    for (auto& h : queue) {
      Object* o = h.Get();
      if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(*g);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
    }
  }
}

void World::ClearLevel() {
  for (auto& s : systems_) s->LevelUnloading(*this);
  while (!roots_.empty()) DestroyNow(roots_.back()->gameObject());
  for (auto& seq : impl_->sequences)
    if (!seq->dead && seq->top) seq->top.destroy();
  impl_->sequences.clear();
  impl_->invocations.clear();
  impl_->startQueue.clear();
  impl_->destroyQueue.clear();
  impl_->delayedDestroys.clear();
  for (auto& list : impl_->ticks) list.Clear();
  // Replaced after the objects are gone, so their OnDestroy can still reach the old level's shared
  // objects.
  level_ = std::make_unique<LevelScope>();
  SetActiveLevel(-1, {});
}

// ---- timed sequences -----------------------------------------------------------------------

namespace {
void Resume(Sequence& seq) {
  seq.running = true;
  seq.state.leaf.resume();
  seq.running = false;
  // StopSequences leaves a running sequence to be destroyed here, as a coroutine may be destroyed
  // only while it is suspended.
  if (seq.state.finished || seq.dead) {
    seq.top.destroy();
    seq.top = {};
    seq.dead = true;
  }
}
}  // namespace

void World::StartSequence(Behaviour& owner, Coroutine sequence) {
  if (!owner.gameObject().ActiveInHierarchy() || EngineAccess::Destroying(owner)) {
    Log::Warning("a timed sequence cannot start on ", owner.gameObject().Path(), ": the object is inactive");
    return;
  }
  auto seq = std::make_unique<Sequence>();
  seq->owner = &owner;
  seq->top = sequence.Release();
  seq->top.promise().state = &seq->state;
  seq->state.leaf = seq->top;
  Sequence& ref = *seq;
  impl_->sequences.push_back(std::move(seq));
  // Runs at once up to the first wait. The reference stays valid if that starts further sequences,
  // since the list holds pointers and not the entries themselves.
  Resume(ref);
}


void World::Sleep(SequenceState& state, std::coroutine_handle<> leaf, float seconds) {
  state.leaf = leaf;
  state.wakeAt = float(time_.clock + std::max(0.0f, seconds));
  // A wait of 0 in frame 10 resumes in frame 11 at the earliest, so a loop of zero waits cannot
  // hang a frame.
  state.wakeFrame = time_.frameCount + 1;
}

void World::StopSequences(const Behaviour& owner) {
  for (auto& seq : impl_->sequences) {
    if (seq->owner != &owner || seq->dead) continue;
    seq->dead = true;
    // A sequence that stops itself is torn down once it has suspended.
    if (!seq->running) {
      seq->top.destroy();
      seq->top = {};
    }
  }
}

void World::RunSequences() {
  // The frame count goes on while the clock stands still, so without this test zero waits would
  // still resume.
  if (time_.timeScale == 0) return;
  auto& list = impl_->sequences;
  for (size_t i = 0; i < list.size(); ++i) {
    Sequence& seq = *list[i];
    if (seq.dead) continue;
    if (seq.state.wakeFrame > time_.frameCount || time_.clock + kClockTolerance < seq.state.wakeAt) continue;
    Resume(seq);
  }
  std::erase_if(list, [](auto& s) { return s->dead && !s->running; });
}

// ---- invocations ---------------------------------------------------------------------------

void World::Invoke(Behaviour& owner, std::string method, float delay, float rate) {
  // Checked here so that RunInvocations can use the method without testing for null.
  if (!owner.Type().FindMethod(method)) {
    Log::Warning("invoke: ", owner.Type().name, " on ", owner.gameObject().Path(), " has no method ", method);
    return;
  }
  impl_->invocations.push_back({&owner, std::move(method), time_.clock + std::max(0.0f, delay), rate});
}

void World::CancelInvoke(const Behaviour& owner, std::string_view method) {
  // Only marked, because the cancel may come from a method that RunInvocations is calling in the
  // middle of its walk.
  for (auto& inv : impl_->invocations)
    if (inv.owner == &owner && (method.empty() || inv.method == method)) inv.dead = true;
}

bool World::IsInvoking(const Behaviour& owner, std::string_view method) const {
  for (auto& inv : impl_->invocations)
    if (!inv.dead && inv.owner == &owner && (method.empty() || inv.method == method)) return true;
  return false;
}

void World::RunInvocations() {
  if (time_.timeScale == 0) return;
  auto& list = impl_->invocations;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].dead || time_.clock + kClockTolerance < list[i].at) continue;
    Behaviour& owner = *list[i].owner;
    // Copied, since the call may add invocations and reallocate the list.
    std::string method = list[i].method;
    // Counted from the time it was due, not from now, so lateness does not add up: due at 2.0 with
    // a rate of 0.5 and run at 2.03, it is next due at 2.5.
    if (list[i].rate > 0) list[i].at += list[i].rate;
    else list[i].dead = true;
    owner.Type().FindMethod(method)->call(owner, {});
  }
  std::erase_if(list, [](const Invocation& inv) { return inv.dead; });
}

// ---- the frame -----------------------------------------------------------------------------

void World::Frame(float dt) {
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledClock += dt;
  time_.clock += time_.deltaTime;
  ++time_.frameCount;

  // Each system's phase is charged to its part of the profile; the behaviours to scripts.
  auto each = [&](auto&& phase) {
    for (auto& s : systems_) {
      FrameProfile::Scope scope(profile_, s->ProfilePart());
      phase(*s);
    }
  };
  auto scripts = [&](auto&& run) {
    FrameProfile::Scope scope(profile_, FrameProfile::Scripts);
    run();
  };
  each([&](EngineSystem& s) { s.BeginFrame(*this); });
  scripts([&] { RunStarts(); });
  impl_->ranges.Sweep(impl_->enabledByKind);  // before physics and Update read what code wrote
  RunFixedSteps();
  each([&](EngineSystem& s) { s.BeforeUpdate(*this, time_.deltaTime); });
  scripts([&] {
    // Picks up behaviours enabled since the first call, by the fixed steps or the systems, so
    // their Start precedes their first Update.
    RunStarts();
    impl_->ticks[UpdateList].Run([](Behaviour& b) { b.Update(); });
    RunSequences();
    RunInvocations();
    impl_->ticks[LateUpdateList].Run([](Behaviour& b) { b.LateUpdate(); });
    // Events go out before removals, so a listener still finds objects that were queued for
    // removal in this frame.
    level_->Deliver();
    RunDestroys();
  });
  each([&](EngineSystem& s) { s.AfterLateUpdate(*this, time_.deltaTime); });
  each([&](EngineSystem& s) { s.Render(*this); });
  each([&](EngineSystem& s) { s.EndFrame(*this, time_.unscaledDeltaTime); });
}

void World::RunFixedSteps() {
  time_.fixedDeltaTime = project_.fixedTimestep;
  float step = time_.fixedDeltaTime;
  if (step <= 0 || time_.timeScale == 0) return;
  int steps = 0;
  // With a step of 0.02, fixedClock at 0 and clock at 0.05, two steps run, to 0.02 and 0.04, and
  // the remaining 0.01 waits for a later frame.
  while (time_.fixedClock + step <= time_.clock + kClockTolerance) {
    if (++steps > kMaxFixedStepsPerFrame) {
      time_.fixedClock = time_.clock;  // a long stall: drop the backlog rather than spiral
      break;
    }
    time_.fixedClock += step;
    time_.inFixedStep = true;
    {
      FrameProfile::Scope scope(profile_, FrameProfile::Scripts);
      RunStarts();
      impl_->ticks[FixedUpdateList].Run([](Behaviour& b) { b.FixedUpdate(); });
    }
    for (auto& s : systems_) {
      FrameProfile::Scope scope(profile_, s->ProfilePart());
      s->FixedStep(*this, step);
    }
    time_.inFixedStep = false;
  }
}

}  // namespace Engine
