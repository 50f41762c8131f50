// Records of one uniform block laid one after another in one buffer: a pass writes all its
// records, uploads them with one call, then binds each in turn for its draw. This is how
// many objects go into one instanced draw on GLES 3.0, which has no storage buffers and no
// base instance. Each record starts where the device allows a block to start; the bound
// range is always the block's whole size (WebGL 2 refuses a draw whose block is not backed
// in full), so the buffer holds a block's size of room after the last record.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Gl.h"

namespace Engine {

class UniformRecords {
 public:
  UniformRecords() = default;
  UniformRecords(const UniformRecords&) = delete;
  UniformRecords& operator=(const UniformRecords&) = delete;
  ~UniformRecords();

  // The block's size in bytes and the binding point its programs read it from.
  void Init(size_t blockBytes, GLuint binding);
  void Clear() { data_.clear(); }
  // Starts a record; returns where it starts, for Bind.
  size_t Begin();
  void Add(const float* values, size_t count) { data_.insert(data_.end(), values, values + count); }
  void Upload();
  void Bind(size_t start) const;

 private:
  std::vector<float> data_;
  size_t blockBytes_ = 0, alignment_ = 256;
  GLuint binding_ = 0, buffer_ = 0;
};

}  // namespace Engine
