/*
 * Keeps a record per registered AudioSource, found by its slot number, and drives OpenAL voices
 * from those records. Play and PlayOneShot pass MayPlay, which opens the device if need be, then
 * Start, which attaches the clip's buffer, then Apply, which sets gain, place and filter before
 * the sound begins. EndFrame brings reverb, occlusion and ducking up to date and runs Apply again
 * on the voices still playing. A slot stays valid until Unregister, but a reference to a record
 * may not outlast the next Register, which can grow the vector.
 */
#include "engine/sound/SoundSystem.h"

#include <AL/alext.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/World.h"
#include "engine/sound/Occlusion.h"
#include "engine/sound/OpenAlLibrary.h"
#include "engine/sound/SpatialGain.h"
#include "platform/Rendering.h"

namespace Engine {

using Platform::AudioClip;
using Platform::AudioGroup;
using Platform::AudioSource;

namespace {

// OpenAL cannot play backwards or stand still; the slowest pitch we give it.
constexpr float kMinPitch = 0.01f;
// Under a stinger, ambience and music fall by 10 dB within 50 ms and come back over 0.8 s.
constexpr float kDuckedGain = 0.316f;
constexpr float kDuckAttack = 0.05f, kDuckRelease = 0.8f;

// Gives 0 when OpenAL refuses another source, which the callers treat as having no voice. The
// first alGetError drops an error left by an earlier call, so the check after alGenSources does
// not mistake it for a failure here.
unsigned NewSource() {
  ALuint source = 0;
  Al().alGetError();
  Al().alGenSources(1, &source);
  if (Al().alGetError() != AL_NO_ERROR) return 0;
  // Placement is given relative to the listener, which OpenAL keeps at the origin.
  Al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  Al().alSourcef(source, AL_SOURCE_RADIUS, 1);
  return source;
}

template <class Enum>
std::string NameOf(Enum value) {
  const std::string* name = Describe(value).NameOf(int(value));
  return name ? *name : std::string();
}

bool Ducks(AudioGroup group) { return group == AudioGroup::Ambience || group == AudioGroup::Music; }

// Moves `value` toward `target` by at most `step`.
float Approach(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

SoundSystem::SoundSystem(const Options& options) : options_(options) {
  // Mixing into memory waits for the first sound, so a run that never makes one never loads
  // OpenAL; speakers open at once, so the first sound of a game comes without a pause.
  if (!options.loopback) OpenDevice();
}

bool SoundSystem::OpenDevice() {
  // The device is tried once: a failed opening is remembered too, and later calls only report
  // whether there is a device.
  if (std::exchange(deviceTried_, true)) return device_ != nullptr;
  hrtf_ = Platform::AudioListener::Hrtf();
  device_ = options_.loopback ? AudioDevice::OpenLoopback(hrtf_) : AudioDevice::OpenOutput(options_.device, hrtf_);
  if (!device_) return false;
  reverb_ = std::make_unique<ReverbMix>(device_->Efx());
  oneShots_.resize(kOneShotVoices);
  for (Voice& voice : oneShots_) voice = NewVoice();
  return true;
}

// This body runs before the members are destroyed, so the voices go while the device and the clip
// buffers still exist. Without a device no voice was ever made, and DeleteVoice finds nothing to
// delete.
SoundSystem::~SoundSystem() {
  for (Record& record : records_) DeleteVoice(record.own);
  for (Voice& voice : oneShots_) DeleteVoice(voice);
}

SoundSystem::Voice SoundSystem::NewVoice() const {
  Voice voice;
  voice.source = NewSource();
  if (const EfxLibrary* efx = device_->Efx(); efx && voice.source) {
    efx->alGenFilters(1, &voice.filter);
    efx->alFilteri(voice.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  }
  return voice;
}

void SoundSystem::DeleteVoice(Voice& voice) const {
  if (voice.source) {
    Al().alSourceStop(voice.source);
    Al().alDeleteSources(1, &voice.source);
  }
  if (voice.filter) device_->Efx()->alDeleteFilters(1, &voice.filter);
  voice = Voice{};
}

// ---- sources ---------------------------------------------------------------------------------

int SoundSystem::Register(AudioSource& source) {
  int slot;
  // Freed slots are reused first, so the vector grows only to the largest number of sources
  // registered at once.
  if (freeSlots_.empty()) {
    slot = int(records_.size());
    records_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  records_[size_t(slot)] = Record{};
  records_[size_t(slot)].source = &source;
  return slot;
}

void SoundSystem::Unregister(int slot) {
  // Stop runs while the slot still belongs to this source: it also clears the owner of its
  // one-shots, which would otherwise play on for whichever source gets the slot next.
  Stop(slot);
  Record& record = records_[size_t(slot)];
  DeleteVoice(record.own);
  record = Record{};
  freeSlots_.push_back(slot);
}

// Each refusal is logged once per registration, so asking every frame does not flood the log. The
// device comes last, so a refused sound does not open it.
bool SoundSystem::MayPlay(Record& record, const Platform::AssetRef<AudioClip>& clip) {
  if (!record.source->IsActiveAndEnabled()) {
    if (!std::exchange(record.warnedInactive, true))
      Platform::Log::Warning("sound: the AudioSource on '", record.source->gameObject().Path(),
                             "' cannot play while it is disabled or its object is inactive");
    return false;
  }
  if (!clip) {
    if (!std::exchange(record.warnedNoClip, true))
      Platform::Log::Warning("sound: the AudioSource on '", record.source->gameObject().Path(),
                             "' was asked to play without a clip");
    return false;
  }
  return OpenDevice();
}

bool SoundSystem::Start(Voice& voice, const AudioClip& clip) {
  if (!voice.source) {
    if (!std::exchange(warnedNoVoice_, true))
      Platform::Log::Warning("sound: OpenAL has no more sources; some sounds are not played");
    return false;
  }
  unsigned buffer = buffers_.Get(clip);
  if (!buffer) return false;
  // OpenAL refuses to change the buffer of a playing source, so it is stopped first. `holds` is
  // replaced only after the new buffer is attached, so the old samples outlive their use by this
  // source.
  Al().alSourceStop(voice.source);
  Al().alSourcei(voice.source, AL_BUFFER, ALint(buffer));
  Al().alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  voice.holds = clip.data;
  voice.clip = clip.path;
  voice.startOrder = nextOrder_++;
  return true;
}

void SoundSystem::Play(int slot) {
  Record& record = records_[size_t(slot)];
  AudioSource& source = *record.source;
  if (!MayPlay(record, source.clip)) return;
  // The own voice is made at the first play, so sources that never play take none of OpenAL's
  // limited sources.
  if (!record.own.source) record.own = NewVoice();
  if (!Start(record.own, *source.clip)) return;
  record.own.owner = slot;
  // The settings go in before alSourcePlay, or the first samples could sound with the gain and
  // place of an earlier sound.
  Apply(record.own, record, ListenerPose());
  Al().alSourcePlay(record.own.source);
  Note(record, *source.clip, false, 1);
}

void SoundSystem::PlayOneShot(int slot, const Platform::AssetRef<AudioClip>& clip, float volumeScale,
                              bool stinger) {
  Record& record = records_[size_t(slot)];
  if (!MayPlay(record, clip)) return;
  Voice& voice = FreeOneShotVoice();
  if (!Start(voice, *clip)) return;
  voice.owner = slot;
  voice.volumeScale = volumeScale;
  voice.stinger = stinger;
  Apply(voice, record, ListenerPose());
  Al().alSourcePlay(voice.source);
  Note(record, *clip, true, volumeScale);
}

// Takes a voice that is not playing, and only when all are busy the one that started first: with
// 32 playing, a 33rd one-shot cuts off the lowest startOrder. The pool must not be empty, which
// MayPlay ensures by opening the device.
SoundSystem::Voice& SoundSystem::FreeOneShotVoice() {
  auto idle = std::find_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !Playing(v); });
  if (idle != oneShots_.end()) return *idle;
  return *std::min_element(oneShots_.begin(), oneShots_.end(),
                           [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });
}

void SoundSystem::Stop(int slot) {
  Record& record = records_[size_t(slot)];
  if (record.own.source) Al().alSourceStop(record.own.source);
  for (Voice& voice : oneShots_)
    if (voice.owner == slot) {
      Al().alSourceStop(voice.source);
      voice.owner = -1;
    }
}

bool SoundSystem::Playing(const Voice& voice) const {
  if (!voice.source) return false;
  ALint state = AL_STOPPED;
  Al().alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool SoundSystem::IsPlaying(int slot) const { return Playing(records_[size_t(slot)].own); }

float SoundSystem::Time(int slot) const {
  const Voice& own = records_[size_t(slot)].own;
  if (!Playing(own)) return 0;
  ALfloat seconds = 0;
  Al().alGetSourcef(own.source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void SoundSystem::SetTime(int slot, float seconds) {
  const Record& record = records_[size_t(slot)];
  if (!Playing(record.own)) return;
  float length = record.source->clip ? record.source->clip->Length() : 0;
  // The offset stays just short of the end, because OpenAL rejects one past it: in a 2 s clip, 5
  // becomes 1.9999 and -1 becomes 0. The inner max keeps the upper bound from falling below the
  // lower one when there is no clip or an empty one.
  Al().alSourcef(record.own.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f)));
}

void SoundSystem::Note(const Record& record, const AudioClip& clip, bool oneShot, float volumeScale) {
  const AudioSource& source = *record.source;
  if (started_.size() == kStartedKept) started_.pop_front();
  started_.push_back({clip.path, source.gameObject().Path(), oneShot, source.pitch, source.volume * volumeScale,
                      clip.Length(), clip.frequency, clip.channels});
}

// ---- the listener ----------------------------------------------------------------------------

void SoundSystem::AddListener(Platform::AudioListener& listener) { listeners_.push_back(&listener); }

void SoundSystem::RemoveListener(Platform::AudioListener& listener) {
  std::erase(listeners_, &listener);
}

void SoundSystem::AddZone(Platform::ReverbZone& zone) { zones_.push_back(&zone); }

// ReverbMix keeps pointers to the zones it plays, and MixDump follows them, so a zone that goes
// away must be dropped there too. Before the device has opened there is no mix to tell.
void SoundSystem::RemoveZone(Platform::ReverbZone& zone) {
  std::erase(zones_, &zone);
  if (reverb_) reverb_->Forget(zone);
}

SoundSystem::Pose SoundSystem::ListenerPose() const {
  for (const Platform::AudioListener* listener : listeners_)
    if (listener->IsActiveAndEnabled()) {
      const Platform::Transform& t = listener->transform();
      return {t.Position(), t.Rotation()};
    }
  return {};
}

// ---- mixing ----------------------------------------------------------------------------------

float SoundSystem::Gain(const Voice& voice, const Record& record, const Pose& listener) const {
  const AudioSource& source = *record.source;
  if (source.mute) return 0;
  float distance = (source.transform().Position() - listener.position).Magnitude();
  // The factors multiply: volume 0.8, scale 0.5, fall-off 1 and group volume 0.5 give 0.2, and for
  // fully ducked music 0.2 * 0.316 = 0.063. The volume is held between 0 and 1, while the scale is
  // only kept from going negative and may raise a quiet source.
  float gain = Platform::Mathf::Clamp01(source.volume) * std::max(voice.volumeScale, 0.0f);
  gain *= SpatialGain(source, distance) * Platform::AudioListener::GroupVolume(source.group);
  if (Ducks(source.group)) gain *= duck_;
  return gain * Platform::Mathf::LerpUnclamped(1, kOccludedGain, record.occlusion);
}

void SoundSystem::Apply(const Voice& voice, const Record& record, const Pose& listener) const {
  const AudioSource& source = *record.source;
  // Turns the offset into the listener's own axes. Only its direction goes to OpenAL: an offset of
  // (10, 0, 0) with blend 0.5 lands at (0.5, 0, 0), and the distance acts through Gain.
  Platform::Vector3 offset = Platform::Quaternion::Inverse(listener.rotation) *
                             (source.transform().Position() - listener.position);
  // A source within its radius of 1 spreads around the listener: at the centre it is heard
  // all round (flat), on the rim from its direction (3D). OpenAL's frame looks down -Z.
  Platform::Vector3 at = offset.Normalized() * Platform::Mathf::Clamp01(source.spatialBlend);
  Al().alSourcef(voice.source, AL_GAIN, Gain(voice, record, listener));
  Al().alSourcef(voice.source, AL_PITCH, std::max(source.pitch, kMinPitch));
  Al().alSource3f(voice.source, AL_POSITION, at.x, at.y, -at.z);
  // The own clip follows the loop flag as it changes; one-shots never loop.
  if (&voice == &record.own) Al().alSourcei(voice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
  ApplyFilter(voice, record);
}

void SoundSystem::ApplyFilter(const Voice& voice, const Record& record) const {
  const EfxLibrary* efx = device_->Efx();
  if (!efx || !voice.filter) return;
  efx->alFilterf(voice.filter, AL_LOWPASS_GAIN, 1);
  efx->alFilterf(voice.filter, AL_LOWPASS_GAINHF, Platform::Mathf::LerpUnclamped(1, kOccludedGainHF, record.occlusion));
  // A source takes a copy of its filter's settings when the filter is attached.
  Al().alSourcei(voice.source, AL_DIRECT_FILTER, ALint(voice.filter));
  // Only sounds placed in the world are heard in the room; flat ones (music, the HUD) stay dry.
  bool inRoom = record.source->spatialBlend > 0;
  // Each send is written every time, so a source whose blend falls to 0 is taken out of the slots.
  // Using the same filter here muffles what the room receives as well.
  for (int i = 0; i < ReverbMix::kSlots; ++i)
    Al().alSource3i(voice.source, AL_AUXILIARY_SEND_FILTER, inRoom ? ALint(reverb_->Slot(i)) : AL_EFFECTSLOT_NULL, i,
                    ALint(voice.filter));
}

// Visits own voices first, then one-shots that have an owner. The visitor gets references to the
// stored elements, not copies: UpdateOcclusion works out the slot from the record's address, and
// MixDump tells a one-shot from the own voice by address.
template <class Visit>
void SoundSystem::ForEachPlaying(Visit visit) const {
  for (const Record& record : records_)
    if (record.source && Playing(record.own)) visit(record.own, record);
  for (const Voice& voice : oneShots_)
    if (voice.owner >= 0 && Playing(voice)) visit(voice, records_[size_t(voice.owner)]);
}

std::vector<Platform::AudioListener::Heard> SoundSystem::Heard() const {
  std::vector<Platform::AudioListener::Heard> heard;
  if (device_)
    ForEachPlaying([&](const Voice& voice, const Record& record) { heard.push_back({voice.clip, record.source}); });
  return heard;
}

void SoundSystem::UpdateOcclusion(World& world, const Pose& listener, float dt) {
  PhysicsSystem* physics = world.Service<PhysicsSystem>();
  // One flag per slot, so a source with several sounding voices still costs at most one ray a
  // frame.
  std::vector<bool> audible(records_.size());
  ForEachPlaying([&](const Voice&, const Record& record) {
    if (record.source->spatialBlend > 0) audible[size_t(&record - records_.data())] = true;
  });
  // One ray per audible 3D source a frame; at the lowest quality each is tested every
  // other frame, half of them on even frames and half on odd ones.
  bool halve = Platform::QualitySettings::GetQualityLevel() == 0;
  float step = dt / kOcclusionFade;
  for (size_t slot = 0; slot < records_.size(); ++slot) {
    Record& record = records_[slot];
    // A source that falls silent or turns flat loses its muffling at once, so its next sound eases
    // in from clear.
    if (!audible[slot]) {
      record.occlusion = 0;
      continue;
    }
    // With halving, slot 3 is tested in frame 7 (10 is even) and skipped in frame 8 (11 is odd).
    // The easing below runs either way, on the last answer.
    if (physics && (!halve || (slot + frames_) % 2 == 0))
      record.blocked = Occluded(*physics, listener.position, *record.source);
    record.occlusion = Approach(record.occlusion, record.blocked ? 1.0f : 0.0f, step);
  }
}

void SoundSystem::UpdateDucking(float dt) {
  bool stinging = std::any_of(oneShots_.begin(), oneShots_.end(),
                              [&](const Voice& v) { return v.stinger && v.owner >= 0 && Playing(v); });
  float target = stinging ? kDuckedGain : 1.0f;
  float span = (stinging ? kDuckAttack : kDuckRelease);
  // The speed is constant, so the whole way between 1 and 0.316 takes `span` seconds: with frames
  // of 0.01 s the attack falls 0.01 * 0.684 / 0.05 = 0.137 a frame and is done after 5, while the
  // release climbs 0.0086 a frame and needs 80.
  duck_ = Approach(duck_, target, dt * (1 - kDuckedGain) / span);
}

void SoundSystem::UpdateHrtf() {
  Platform::HrtfMode wanted = Platform::AudioListener::Hrtf();
  if (wanted == hrtf_) return;
  hrtf_ = wanted;
  device_->SetHrtf(wanted);
}

// A clip's first play would otherwise copy its samples into OpenAL in the middle of the
// game: a hitch, and memory that keeps growing long after the level started.
void SoundSystem::UploadClips(const AssetStore& assets) {
  for (const auto& asset : assets.Loaded(AudioClip::AssetKind)) buffers_.Get(static_cast<const AudioClip&>(*asset));
}

void SoundSystem::EndFrame(World& world, float dt) {
  // Until there is a device nothing below runs, and clipsUploaded_ stays false, so the upload
  // still happens in the first frame after one opens.
  if (!device_) return;
  if (!std::exchange(clipsUploaded_, true)) UploadClips(world.Assets());
  UpdateHrtf();
  device_->HoldChanges();
  Al().alListenerf(AL_GAIN, Platform::AudioListener::Volume());
  Pose listener = ListenerPose();
  reverb_->Update(zones_, listener.position);
  // Both updates must come before Apply, which reads the occlusion and duck_ they set.
  UpdateOcclusion(world, listener, dt);
  UpdateDucking(dt);
  // Stopped voices get their settings again when they next start.
  ForEachPlaying([&](const Voice& voice, const Record& record) { Apply(voice, record, listener); });
  device_->ReleaseChanges();
  device_->Render(dt);
  ++frames_;
}

std::span<const float> SoundSystem::LastSamples() const {
  return device_ ? device_->LastSamples() : std::span<const float>{};
}

nlohmann::json SoundSystem::MixDump() const {
  nlohmann::json mix{{"efx", device_->Efx() != nullptr}, {"hrtf", device_->HrtfActive()}, {"duck", duck_}};
  auto& zones = mix["reverb"] = nlohmann::json::array();
  for (const ReverbMix::Share& share : reverb_->Shares())
    if (share.zone)
      zones.push_back({{"zone", share.zone->gameObject().Path()},
                       {"preset", NameOf(share.zone->preset)},
                       {"share", share.weight}});
  // Adding "voices" leaves the `zones` reference valid, because nlohmann::json keeps objects in a
  // std::map by default. Each voice heard in the room gets a copy of that finished list.
  auto& voices = mix["voices"] = nlohmann::json::array();
  Pose listener = ListenerPose();
  ForEachPlaying([&](const Voice& voice, const Record& record) {
    const AudioSource& source = *record.source;
    voices.push_back({{"source", source.gameObject().Path()},
                      {"clip", voice.clip},
                      {"oneShot", &voice != &record.own},
                      {"group", NameOf(source.group)},
                      {"gain", Gain(voice, record, listener)},
                      {"occlusion", record.occlusion},
                      {"reverb", source.spatialBlend > 0 && device_->Efx() ? zones : nlohmann::json::array()}});
  });
  return mix;
}

void SoundSystem::Dump(World&, nlohmann::json& snapshot) {
  auto& list = snapshot["sounds"] = nlohmann::json::array();
  for (const Started& s : started_)
    list.push_back({{"clip", s.clip}, {"source", s.object}, {"kind", s.oneShot ? "oneShot" : "play"},
                    {"pitch", s.pitch}, {"volume", s.volume}, {"length", s.length}, {"frequency", s.frequency},
                    {"channels", s.channels}});
  // Emptied here, so each snapshot lists the sounds started since the one before, up to the limit
  // kept in Note.
  started_.clear();
  if (device_) snapshot["mix"] = MixDump();
}

}  // namespace Engine
