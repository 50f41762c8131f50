// Pictures of a window's world decode on worker threads from the moment they are loaded: the
// loader checks a file's header (so a file that is no picture still refuses its level) and
// starts the decode, and the renderer takes the result when it first uploads the picture,
// waiting only if it is not done yet. A window's first frames are not held up by decoding.
// The web build has no threads: there a picture decodes on the main thread when first drawn.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/Rendering.h"

namespace Engine {

class PictureDecodes {
 public:
  // The picture in `file`, its size read from the header and its pixels still to come;
  // nullptr with `error` naming the file when the header is not a picture's.
  std::shared_ptr<Platform::Texture> Start(const std::filesystem::path& file, std::string& error);
  // The decoded copy of a picture Start returned (nullptr with `error` if it would not
  // decode); nullptr with no error for any other picture.
  std::shared_ptr<Platform::Texture> Take(const Platform::Texture& texture, std::string& error);

 private:
  struct Decoded {
    std::shared_ptr<Platform::Texture> picture;
    std::string error;
  };
  struct Pending {
    std::weak_ptr<Platform::Texture> asset;
    std::future<Decoded> decoded;
  };
  std::map<const Platform::Texture*, Pending> pending_;
};

}  // namespace Engine
