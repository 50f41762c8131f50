/*
 * Turns play requests on slots into OpenAL voices and keeps those voices in step with the scene. A
 * request passes MayPlay, which opens the device if needed, then Start, which binds the clip's
 * buffer, then Apply, which sets gain, pitch and position before the voice plays and is noted for
 * the dump. EndFrame runs Apply again on voices still playing, then has the device render. Slots
 * index records_, and one-shot voices refer to their record by that number, so a slot must come
 * from Register and not be used after Unregister.
 */
#include "engine/sound/SoundSystem.h"

#include <AL/alext.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/scene/World.h"
#include "engine/sound/OpenAlLibrary.h"
#include "engine/sound/SpatialGain.h"

namespace Engine {

using Platform::AudioClip;
using Platform::AudioSource;

namespace {

// OpenAL cannot play backwards or stand still; the slowest pitch we give it.
constexpr float kMinPitch = 0.01f;

unsigned NewSource() {
  ALuint source = 0;
  // Clears any older error, so the check below answers for alGenSources alone. A result of 0 means
  // no source, which Start, Playing and DeleteSource test for.
  Al().alGetError();
  Al().alGenSources(1, &source);
  if (Al().alGetError() != AL_NO_ERROR) return 0;
  // Placement is given relative to the listener, which OpenAL keeps at the origin.
  Al().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  // Apply places voices at most 1 away from the listener, so this radius covers the positions it
  // sets.
  Al().alSourcef(source, AL_SOURCE_RADIUS, 1);
  return source;
}

void DeleteSource(unsigned source) {
  if (!source) return;
  Al().alSourceStop(source);
  Al().alDeleteSources(1, &source);
}

}  // namespace

SoundSystem::SoundSystem(const Options& options) : options_(options) {
  // Mixing into memory waits for the first sound, so a run that never makes one never loads
  // OpenAL; speakers open at once, so the first sound of a game comes without a pause.
  if (!options.loopback) OpenDevice();
}

bool SoundSystem::OpenDevice() {
  // The flag is set before the attempt, so a device that failed to open is not tried again.
  if (std::exchange(deviceTried_, true)) return device_ != nullptr;
  device_ = options_.loopback ? AudioDevice::OpenLoopback() : AudioDevice::OpenOutput(options_.device);
  if (!device_) return false;
  oneShots_.resize(kOneShotVoices);
  for (Voice& voice : oneShots_) voice.source = NewSource();
  return true;
}

SoundSystem::~SoundSystem() {
  // Sources must go before buffers, since OpenAL refuses to delete a buffer still attached to a
  // source. buffers_ is destroyed after this body, and device_, declared before it, goes later
  // still.
  for (Record& record : records_) DeleteSource(record.own.source);
  for (Voice& voice : oneShots_) DeleteSource(voice.source);
}

// ---- sources ---------------------------------------------------------------------------------

int SoundSystem::Register(AudioSource& source) {
  int slot;
  if (freeSlots_.empty()) {
    slot = int(records_.size());
    records_.emplace_back();
  } else {
    // Reuses the slot freed last: with slots 0, 1 and 2 taken, Unregister(1) makes the next
    // Register return 1.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  records_[size_t(slot)] = Record{};
  records_[size_t(slot)].source = &source;
  return slot;
}

void SoundSystem::Unregister(int slot) {
  // Also detaches the slot's one-shots. Otherwise they would still name this slot, and EndFrame
  // would apply an empty record, or that of the next source to get the slot.
  Stop(slot);
  Record& record = records_[size_t(slot)];
  DeleteSource(record.own.source);
  record = Record{};
  freeSlots_.push_back(slot);
}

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
  // Comes last, so a refused request does not open the device.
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
  // OpenAL rejects a new buffer on a playing source, so the stop comes first. The old samples are
  // let go only after the source has left their buffer, because ClipBuffers may delete a buffer
  // once its samples expire.
  Al().alSourceStop(voice.source);
  Al().alSourcei(voice.source, AL_BUFFER, ALint(buffer));
  Al().alSourcei(voice.source, AL_LOOPING, AL_FALSE);
  voice.holds = clip.data;
  voice.startOrder = nextOrder_++;
  return true;
}

void SoundSystem::Play(int slot) {
  Record& record = records_[size_t(slot)];
  AudioSource& source = *record.source;
  if (!MayPlay(record, source.clip)) return;
  if (!record.own.source) record.own.source = NewSource();
  if (!Start(record.own, *source.clip)) return;
  record.own.owner = slot;
  // Set before playing, so the sound does not begin with the settings of an earlier one.
  Apply(record.own, record, ListenerPose());
  Al().alSourcePlay(record.own.source);
  Note(record, *source.clip, false, 1);
}

void SoundSystem::PlayOneShot(int slot, const Platform::AssetRef<AudioClip>& clip, float volumeScale) {
  Record& record = records_[size_t(slot)];
  if (!MayPlay(record, clip)) return;
  Voice& voice = FreeOneShotVoice();
  if (!Start(voice, *clip)) return;
  voice.owner = slot;
  voice.volumeScale = volumeScale;
  Apply(voice, record, ListenerPose());
  Al().alSourcePlay(voice.source);
  Note(record, *clip, true, volumeScale);
}

SoundSystem::Voice& SoundSystem::FreeOneShotVoice() {
  // A one-shot that ends by itself keeps its owner, so OpenAL is asked which voices are idle.
  auto idle = std::find_if(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return !Playing(v); });
  if (idle != oneShots_.end()) return *idle;
  // With all 32 voices busy, the one that started first is cut off, whichever source it belongs
  // to. The pool is not empty here, because MayPlay has already opened the device.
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
  // Keeps the position just inside the clip: for a 2 s clip, 5 becomes 1.9999 and -1 becomes 0.
  // The inner max keeps the upper bound from falling below 0 when the length is 0, as std::clamp
  // requires.
  Al().alSourcef(record.own.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f)));
}

void SoundSystem::Note(const Record& record, const AudioClip& clip, bool oneShot, float volumeScale) {
  const AudioSource& source = *record.source;
  // Records the volume and pitch as requested, without the clamping, mute or distance that Apply
  // works in.
  started_.push_back({clip.path, source.gameObject().Path(), oneShot, source.pitch, source.volume * volumeScale,
                      clip.Length(), clip.frequency, clip.channels});
}

// ---- the listener ----------------------------------------------------------------------------

void SoundSystem::AddListener(Platform::AudioListener& listener) { listeners_.push_back(&listener); }

void SoundSystem::RemoveListener(Platform::AudioListener& listener) {
  std::erase(listeners_, &listener);
}

SoundSystem::Pose SoundSystem::ListenerPose() const {
  // The listener added first wins among those enabled; when it is disabled or removed, the next
  // one takes over.
  for (const Platform::AudioListener* listener : listeners_)
    if (listener->IsActiveAndEnabled()) {
      const Platform::Transform& t = listener->transform();
      return {t.Position(), t.Rotation()};
    }
  return {};
}

// ---- mixing ----------------------------------------------------------------------------------

void SoundSystem::Apply(const Voice& voice, const Record& record, const Pose& listener) const {
  const AudioSource& source = *record.source;
  Platform::Vector3 offset = Platform::Quaternion::Inverse(listener.rotation) *
                             (source.transform().Position() - listener.position);
  // Volume is held to 0..1, while a one-shot's scale is only kept from going negative: volume 0.8
  // with scale 0.5 gives 0.4, and scale 2 gives 1.6, before SpatialGain.
  float gain = source.mute ? 0.0f : Platform::Mathf::Clamp01(source.volume) * std::max(voice.volumeScale, 0.0f);
  gain *= SpatialGain(source, offset.Magnitude());
  // A source within its radius of 1 spreads around the listener: at the centre it is heard
  // all round (flat), on the rim from its direction (3D). OpenAL's frame looks down -Z.
  Platform::Vector3 at = offset.Normalized() * Platform::Mathf::Clamp01(source.spatialBlend);
  Al().alSourcef(voice.source, AL_GAIN, gain);
  Al().alSourcef(voice.source, AL_PITCH, std::max(source.pitch, kMinPitch));
  // With an unrotated listener at the origin, a source at (0, 0, 5) and blend 0.5 goes to (0, 0,
  // -0.5). Its distance of 5 counts only in SpatialGain.
  Al().alSource3f(voice.source, AL_POSITION, at.x, at.y, -at.z);
  // The own clip follows the loop flag as it changes; one-shots never loop.
  if (&voice == &record.own) Al().alSourcei(voice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
}

void SoundSystem::EndFrame(World&, float dt) {
  if (!device_) return;
  device_->HoldChanges();
  Al().alListenerf(AL_GAIN, Platform::AudioListener::Volume());
  Pose listener = ListenerPose();
  // Stopped voices get their settings again when they next start.
  for (const Record& record : records_)
    if (record.source && Playing(record.own)) Apply(record.own, record, listener);
  // One-shots follow their source's current position and volume too. An owner of 0 or more names a
  // registered record, since Unregister clears it through Stop.
  for (const Voice& voice : oneShots_)
    if (voice.owner >= 0 && Playing(voice)) Apply(voice, records_[size_t(voice.owner)], listener);
  device_->ReleaseChanges();
  device_->Render(dt);
}

std::span<const float> SoundSystem::LastSamples() const {
  return device_ ? device_->LastSamples() : std::span<const float>{};
}

void SoundSystem::Dump(World&, nlohmann::json& snapshot) {
  auto& list = snapshot["sounds"] = nlohmann::json::array();
  for (const Started& s : started_)
    list.push_back({{"clip", s.clip}, {"source", s.object}, {"kind", s.oneShot ? "oneShot" : "play"},
                    {"pitch", s.pitch}, {"volume", s.volume}, {"length", s.length}, {"frequency", s.frequency},
                    {"channels", s.channels}});
  // Each dump thus lists only the sounds started since the one before.
  started_.clear();
}

}  // namespace Engine
