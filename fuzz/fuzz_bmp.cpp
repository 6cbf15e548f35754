// BMP reading through the picture entry point, with the lower-left corner mask.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/image_loading.h"
#include "platform/errors.h"
#include "platform/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  Transparency transparent = Transparency::LLCorner;
  std::unique_ptr<TBitmap> mask;
  GetImageAndMaskFromStream(stream, transparent, mask);
  try {
    TBitmap bitmap;
    bitmap.LoadFromBytes(data, size);
  } catch (const EDiscmenuError&) {
  }
  return 0;
}
