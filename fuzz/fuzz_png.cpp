// PNG decoding, and the picture entry point that adds the palette transparency mask.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/image_errors.h"
#include "images/image_loading.h"
#include "images/png/png_image.h"
#include "platform/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TPNGImage png;
    png.SetMaskIndex(size > 0 ? data[size - 1] : 0);
    png.LoadFromBytes(data, size);
  } catch (const EDiscmenuError&) {
  }
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  Transparency transparent = Transparency::NotTransp;
  std::unique_ptr<TBitmap> mask;
  GetImageAndMaskFromStream(stream, transparent, mask);
  return 0;
}
