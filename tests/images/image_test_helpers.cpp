/*
 * Makes GIF and PNG test files and works out what they should look like, with giflib and libpng as
 * references. A GIF layout goes through giflib to bytes; read back by giflib, it becomes frames,
 * which ComposeReference paints into whole screens and PreparedBlock puts in the form of the image
 * strip. Damaged or unusual files are put together byte by byte from headers, image blocks, code
 * lists and raw chunks. The library callbacks reach their buffer through the user pointer given at
 * opening. Failures of giflib and of PNG writing throw; an unreadable PNG is reported by false and
 * a message.
 */
#include "image_test_helpers.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/inflate.h"

namespace {

int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Shared by the GIF and PNG read callbacks. It does not own data, which has to outlive the read;
// pos stays at or below its size.
struct ReadState {
  const Bytes* data;
  size_t pos = 0;
};

int GifRead(GifFileType* gif, GifByteType* buffer, int length) {
  auto* in = static_cast<ReadState*>(gif->UserData);
  const size_t n = std::min<size_t>(length, in->data->size() - in->pos);
  std::memcpy(buffer, in->data->data() + in->pos, n);
  in->pos += n;
  return static_cast<int>(n);
}

// An empty list gives null, which giflib takes as no table. giflib makes a map only for a
// power-of-two number of colours, and the caller frees it with GifFreeMapObject.
ColorMapObject* MakeMap(const std::vector<uint32_t>& colors) {
  if (colors.empty()) return nullptr;
  std::vector<GifColorType> entries;
  for (uint32_t c : colors) entries.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
  return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("giflib failed: ") + what);
}

}  // namespace

Bytes WriteGifWithGiflib(const GifSpec& layout) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifWrite, &error);
  Check(gif, "open");
  // Must come before the screen descriptor, which writes the signature; the extensions below
  // belong to GIF89a.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = MakeMap(layout.globalColors);
  Check(EGifPutScreenDesc(gif, layout.width, layout.height, 8, 0, global) == GIF_OK, "screen");
  if (layout.loopCount >= 0) {
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK, "leader");
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK, "app id");
    const uint8_t loop[3] = {1, uint8_t(layout.loopCount & 0xFF), uint8_t(layout.loopCount >> 8)};
    Check(EGifPutExtensionBlock(gif, 3, loop) == GIF_OK, "loop");
    Check(EGifPutExtensionTrailer(gif) == GIF_OK, "trailer");
  }
  for (const GifFrameSpec& f : layout.frames) {
    if (f.control) {
      GraphicsControlBlock gcb{};
      gcb.DisposalMode = f.disposal;
      gcb.DelayTime = f.delay;
      gcb.TransparentColor = f.transparent;
      GifByteType ext[4];
      const size_t n = EGifGCBToExtension(&gcb, ext);
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) == GIF_OK, "gcb");
    }
    ColorMapObject* local = MakeMap(f.localColors);
    Check(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local) == GIF_OK, "image");
    GifFreeMapObject(local);
    std::vector<int> order;
    // EGifPutLine stores rows in the order they arrive, so an interlaced image has to be sent pass
    // by pass. A height of 9 gives 0 8, then 4, then 2 6, then 1 3 5 7.
    if (f.interlaced) {
      const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int p = 0; p < 4; ++p)
        for (int y = start[p]; y < f.height; y += step[p]) order.push_back(y);
    } else {
      for (int y = 0; y < f.height; ++y) order.push_back(y);
    }
    for (int y : order) {
      // The row is copied because EGifPutLine wants writable pixels and masks them in place.
      std::vector<GifPixelType> line(f.indices.begin() + size_t(y) * f.width, f.indices.begin() + size_t(y + 1) * f.width);
      Check(EGifPutLine(gif, line.data(), f.width) == GIF_OK, "line");
    }
    // giflib loses its copy of a local table when the next image has none.
    GifFreeMapObject(gif->Image.ColorMap);
    // Cleared so that giflib does not free the table a second time at the next image or on
    // closing.
    gif->Image.ColorMap = nullptr;
  }
  GifFreeMapObject(global);
  Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
  return out;
}

GiflibImage ReadGifWithGiflib(const Bytes& file) {
  ReadState state{&file};
  int error = 0;
  GifFileType* gif = DGifOpen(&state, GifRead, &error);
  Check(gif, "open for reading");
  // Reads the whole file and puts interlaced rows back in picture order, so the indices below run
  // from top to bottom.
  Check(DGifSlurp(gif) == GIF_OK, "slurp");
  GiflibImage image{gif->SWidth, gif->SHeight, {}};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& s = gif->SavedImages[i];
    GiflibFrame f{s.ImageDesc.Left, s.ImageDesc.Top, s.ImageDesc.Width, s.ImageDesc.Height, {}, {}, 0, 0, -1};
    // A local table replaces the global one. With neither, colors stays empty.
    const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
    for (int c = 0; map && c < map->ColorCount; ++c) {
      const GifColorType& e = map->Colors[c];
      f.colors.push_back(uint32_t(e.Red) << 16 | e.Green << 8 | e.Blue);
    }
    f.indices.assign(s.RasterBits, s.RasterBits + size_t(f.width) * f.height);
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
      f.disposal = gcb.DisposalMode;
      f.delay = gcb.DelayTime;
      f.transparent = gcb.TransparentColor;
    }
    image.frames.push_back(std::move(f));
  }
  DGifCloseFile(gif, &error);
  return image;
}

// Each block is the screen after its frame, built on the block before. Masks exist when at least
// one frame names a transparent index; in them white is transparent and black opaque.
ComposedGif ComposeReference(const GiflibImage& gif) {
  ComposedGif out;
  bool transparent = false;
  for (const GiflibFrame& f : gif.frames) transparent |= f.transparent >= 0;
  for (size_t k = 0; k < gif.frames.size(); ++k) {
    const GiflibFrame& f = gif.frames[k];
    if (k == 0) {
      out.blocks.emplace_back(gif.width, gif.height, 0xFF000000u);
      if (transparent) out.masks.emplace_back(gif.width, gif.height, 0xFFFFFFFFu);
    } else {
      out.blocks.push_back(out.blocks.back());
      if (transparent) {
        out.masks.push_back(out.masks.back());
        const GiflibFrame& p = gif.frames[k - 1];
        // The previous frame's disposal is applied before the new frame is painted, and just in
        // GIFs with masks; in others the old pixels stay. Values 2 and 3 act alike: the frame's
        // area, cut to the screen, turns transparent and black again.
        if ((p.disposal & 3) >= 2) {
          for (int y = p.top; y < p.top + p.height && y < gif.height; ++y)
            for (int x = p.left; x < p.left + p.width && x < gif.width; ++x) {
              out.masks.back().SetPixel(x, y, 0xFFFFFFFFu);
              out.blocks.back().SetPixel(x, y, 0xFF000000u);
            }
        }
      }
    }
    for (int row = 0; row < f.height; ++row)
      for (int col = 0; col < f.width; ++col) {
        const int x = f.left + col, y = f.top + row;
        if (x >= gif.width || y >= gif.height) continue;
        const uint8_t index = f.indices[size_t(row) * f.width + col];
        // With no transparent index f.transparent is -1, which no uint8_t equals.
        if (index != f.transparent) {
          out.blocks.back().SetPixel(x, y, 0xFF000000u | (index < f.colors.size() ? f.colors[index] : 0));
          if (transparent) out.masks.back().SetPixel(x, y, 0xFF000000u);
        } else if (k == 0) {
          // Later frames leave a transparent pixel as it was; the first has nothing under it.
          // Getting here means that a transparent index exists, so masks is not empty.
          out.blocks.back().SetPixel(x, y, 0xFF000000u);
          out.masks.back().SetPixel(x, y, 0xFFFFFFFFu);
        }
      }
  }
  return out;
}

// ComposeReference paints transparent pixels opaque black, while the strip holds 0 there, so they
// are changed before comparing. Without masks the block is returned as it is.
TBitmap PreparedBlock(const ComposedGif& gif, size_t k) {
  TBitmap block = gif.blocks[k];
  if (gif.masks.empty()) return block;
  for (int y = 0; y < block.Height(); ++y)
    for (int x = 0; x < block.Width(); ++x)
      if (gif.masks[k].Pixel(x, y) == 0xFFFFFFFFu) block.SetPixel(x, y, 0);
  return block;
}

Bytes GifHeader(int width, int height, int globalTableBits) {
  Bytes b{'G', 'I', 'F', '8', '9', 'a', uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)};
  // A table of 1 << bits entries is stated as bits - 1: 2 bits give 0x81 and four greys, 0 bits
  // give no table.
  b.push_back(globalTableBits ? uint8_t(0x80 | (globalTableBits - 1)) : 0);  // packed: table flag, size
  b.push_back(0);  // background index
  b.push_back(0);  // aspect ratio
  // A grey ramp: entry i = (i * 40, i * 40, i * 40) modulo 256.
  for (int i = 0; globalTableBits && i < (1 << globalTableBits); ++i)
    for (int c = 0; c < 3; ++c) b.push_back(uint8_t(i * 40));
  return b;
}

// Nothing checks that sizes, code size and data agree, so tests can build damaged images with it.
Bytes GifImageBlock(int left, int top, int width, int height, int minCodeSize, const Bytes& lzwData, uint8_t flags) {
  Bytes b{0x2C, uint8_t(left), uint8_t(left >> 8), uint8_t(top), uint8_t(top >> 8),
          uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), flags, uint8_t(minCodeSize)};
  // A sub-block states its length in one byte, so 600 bytes go out as 255, 255 and 90. The zero
  // after the loop ends the chain.
  for (size_t at = 0; at < lzwData.size(); at += 255) {
    const size_t n = std::min<size_t>(255, lzwData.size() - at);
    b.push_back(uint8_t(n));
    b.insert(b.end(), lzwData.begin() + at, lzwData.begin() + at + n);
  }
  b.push_back(0);
  return b;
}

// GIF packs codes from the lowest bit up. Codes 4, 1, 6 at 3 bits add up to 4 + 8 + 384 = 0x18C:
// byte 0x8C goes out and one bit waits. A code must fit its width, or its upper bits spoil the
// next one. A last partial byte is filled up with zero bits.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codesAndWidths) {
  Bytes out;
  uint32_t bits = 0;
  int count = 0;
  for (auto [code, width] : codesAndWidths) {
    bits |= uint32_t(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(uint8_t(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) out.push_back(uint8_t(bits));
  return out;
}

// ---- PNG ----

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Memory needs no flushing, but with a null callback libpng would use its own, which expects a
// FILE.
void PngFlush(png_structp) {}
void PngRead(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<ReadState*>(png_get_io_ptr(png));
  // libpng has no short reads, so running out of data is an error; png_error does not return.
  if (in->pos + length > in->data->size()) png_error(png, "read past the end");
  std::memcpy(data, in->data->data() + in->pos, length);
  in->pos += length;
}
struct PngErrors {
  std::string message;
};
// libpng requires that an error handler does not return. The message is saved first, then the jump
// lands in the setjmp of the reader or writer.
void PngError(png_structp png, png_const_charp message) {
  static_cast<PngErrors*>(png_get_error_ptr(png))->message = message;
  png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

int ChannelCount(int colorType) { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }

}  // namespace

std::vector<uint8_t> RandomSamples(const PngLayout& layout, unsigned seed, int paletteSize) {
  std::mt19937 random(seed);
  const int channels = ChannelCount(layout.colorType);
  // Rows end on a whole byte: 5 pixels of 1 bit take 1 byte, 9 of 4 bits take 5.
  // WritePngWithLibpng computes the same size to find its rows.
  const size_t rowBytes = (size_t(layout.width) * channels * layout.depth + 7) / 8;
  std::vector<uint8_t> out(rowBytes * layout.height, 0);
  if (layout.colorType != 3) {
    for (uint8_t& b : out) b = uint8_t(random());
    return out;
  }
  for (int y = 0; y < layout.height; ++y)
    for (int x = 0; x < layout.width; ++x) {
      // Indices stay below paletteSize, which must not be 0 and must fit the depth, or values
      // would run into the pixel beside them.
      const unsigned v = random() % unsigned(paletteSize);
      const size_t bit = size_t(x) * layout.depth;
      // The leftmost pixel sits in the high bits: at depth 2, x = 1 is shifted by 8 - 2 - 2 = 4.
      // The |= relies on the buffer starting as zeros.
      out[y * rowBytes + bit / 8] |= uint8_t(v << (8 - layout.depth - bit % 8));
    }
  return out;
}

Bytes WritePngWithLibpng(const PngLayout& layout) {
  Bytes out;
  PngErrors errors;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png_create_info_struct(png);
  // Errors in the libpng calls below come back here. The exception is thrown from this point, not
  // from PngError, where it would have to pass through C code.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed to write: " + errors.message);
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (size_t i = 0; i + 2 < layout.palette.size(); i += 3)
    palette.push_back({layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  // With no colour argument this serves palette images: one alpha per entry, and entries past the
  // end of trns are opaque.
  if (!layout.trns.empty()) png_set_tRNS(png, info, layout.trns.data(), int(layout.trns.size()), nullptr);
  if (layout.gamma) png_set_gAMA_fixed(png, info, layout.gamma);
  png_write_info(png, info);
  const size_t rowBytes = (size_t(layout.width) * ChannelCount(layout.colorType) * layout.depth + 7) / 8;
  std::vector<png_bytep> rows;
  for (int y = 0; y < layout.height; ++y) rows.push_back(const_cast<png_bytep>(layout.samples.data() + y * rowBytes));
  if (layout.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool ReadPngWithLibpng(const Bytes& file, TBitmap& out, std::string& error, uint32_t* gamma) {
  ReadState state{&file};
  PngErrors errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, PngError, PngWarning);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> pixels;
  // On an error out and gamma are left as they were, since both are set after the last read.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    error = errors.message;
    return false;
  }
  png_set_read_fn(png, &state, PngRead);
  png_read_info(png, info);
  // Our reader keeps the alpha of images with an alpha channel; a palette's transparency is a
  // mask of its own, so those pixels stay opaque here.
  const bool alphaChannel = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
  // The colour type has to be asked before the update below, after which it describes the
  // converted rows. Together these calls turn palettes, low depths, 16 bits and grey into 8-bit
  // red, green, blue and alpha, with 255 where the file brings no alpha.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int width = int(png_get_image_width(png, info)), height = int(png_get_image_height(png, info));
  // The row pointers are set 4 bytes a pixel apart, so a longer row would write into the next one.
  if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unexpected row size");
  pixels.resize(size_t(width) * 4 * height);
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + size_t(y) * width * 4);
  png_read_image(png, rows.data());
  png_fixed_point g = 0;
  if (gamma) *gamma = png_get_gAMA_fixed(png, info, &g) ? uint32_t(g) : 0;
  png_destroy_read_struct(&png, &info, nullptr);
  out.SetSize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
      const uint32_t alpha = alphaChannel ? uint32_t{p[3]} << 24 : 0xFF000000u;
      out.SetPixel(x, y, alpha | p[0] << 16 | p[1] << 8 | p[2]);
    }
  return true;
}

Bytes WithoutChunks(const Bytes& png, const std::string& type) {
  Bytes out(png.begin(), png.begin() + std::min<size_t>(8, png.size()));
  // A chunk is length, type, data and CRC, 12 bytes plus the data; IHDR with 13 bytes of data
  // takes 25. Fewer than 12 bytes at the end are dropped.
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = size_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    const size_t end = std::min(png.size(), at + 12 + length);
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) != type) out.insert(out.end(), png.begin() + at, png.begin() + end);
    at = end;
  }
  return out;
}

RawPng& RawPng::Chunk(const std::string& type, const Bytes& data) {
  const uint32_t n = uint32_t(data.size());
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  // The CRC covers type and data but not the length.
  const uint32_t crc = Crc32(body.data(), body.size());
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(n >> s));
  bytes.insert(bytes.end(), body.begin(), body.end());
  for (int s = 24; s >= 0; s -= 8) bytes.push_back(uint8_t(crc >> s));
  return *this;
}

RawPng& RawPng::Ihdr(uint32_t width, uint32_t height, int depth, int colorType, int interlace, int filter) {
  Bytes d;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) d.push_back(uint8_t(v >> s));
  // PNG fixes the order: depth, colour type, compression 0, filter, interlace, so filter comes
  // before interlace, unlike in the parameters. Values are not checked, so damaged headers can be
  // made.
  d.insert(d.end(), {uint8_t(depth), uint8_t(colorType), 0, uint8_t(filter), uint8_t(interlace)});
  return Chunk("IHDR", d);
}

// rawRows must bring the filter byte at the start of each row; none is added. compressBound gives
// the largest size possible, and the buffer is cut to what compress2 used.
RawPng& RawPng::Idat(const Bytes& rawRows) {
  uLongf size = compressBound(rawRows.size());
  Bytes z(size);
  compress2(z.data(), &size, rawRows.data(), rawRows.size(), 9);
  z.resize(size);
  return Chunk("IDAT", z);
}

std::string ReadTestFile(const std::string& relative) {
  std::ifstream in(std::string(DISCMENU_TESTDATA_DIR) + "/" + relative, std::ios::binary);
  // A missing file must fail the test rather than read as empty.
  if (!in) throw std::runtime_error("missing test file " + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Bytes ReadTestBytes(const std::string& relative) {
  const std::string s = ReadTestFile(relative);
  return Bytes(s.begin(), s.end());
}
