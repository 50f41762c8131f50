/*
 * Gathers floats on the CPU and turns them into aligned ranges of one GL buffer; the order is Init
 * once, then for each pass Clear, Begin and Add for every record, Upload, and Bind before each
 * draw.
 */
#include "engine/render/UniformRecords.h"

#include <algorithm>

#include "engine/render/GlProgram.h"

namespace Engine {

UniformRecords::~UniformRecords() {
  if (buffer_ && GlContextIsCurrent()) glDeleteBuffers(1, &buffer_);
}

void UniformRecords::Init(size_t blockBytes, GLuint binding) {
  blockBytes_ = blockBytes;
  binding_ = binding;
  GLint alignment = 0;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  alignment_ = size_t(std::max(alignment, 16));
  glGenBuffers(1, &buffer_);
}

size_t UniformRecords::Begin() {
  size_t bytes = data_.size() * sizeof(float);
  // Rounds up to the next multiple of the alignment: with 256, 70 floats are 280 bytes and the new
  // record starts at 512.
  size_t start = (bytes + alignment_ - 1) / alignment_ * alignment_;
  data_.resize(start / sizeof(float), 0.0f);
  return start;
}

void UniformRecords::Upload() {
  size_t bytes = data_.size() * sizeof(float);
  // The padding stays in data_, so Clear has to come before the next pass's records.
  data_.resize((bytes + blockBytes_) / sizeof(float) + 1, 0.0f);
  glBindBuffer(GL_UNIFORM_BUFFER, buffer_);
  // A new store each time: the driver need not wait for draws still reading the last one.
  glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
}

void UniformRecords::Bind(size_t start) const {
  glBindBufferRange(GL_UNIFORM_BUFFER, binding_, buffer_, GLintptr(start), GLsizeiptr(blockBytes_));
}

}  // namespace Engine
