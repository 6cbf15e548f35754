// The GIF reader and the composed strip against giflib, the LZW corner cases that have broken
// other decoders, and every error message.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "image_test_helpers.h"
#include "images/gif/gif.h"
#include "images/gif/gif_image.h"
#include "images/gif/lzw.h"
#include "images/image_errors.h"
#include "platform/streams.h"
#include "../support/error_text.h"

namespace {

// The seed fixes the values, since the standard defines mt19937 exactly, so a failing picture can
// be made again.
std::vector<uint8_t> Noise(int count, int colors, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<uint8_t> v(count);
  for (uint8_t& b : v) b = uint8_t(random() % colors);
  return v;
}

std::vector<uint32_t> Ramp(int count, uint32_t base) {
  std::vector<uint32_t> v;
  for (int i = 0; i < count; ++i) v.push_back((base + uint32_t(i) * 0x0A1B2Cu) & 0xFFFFFF);
  return v;
}

std::unique_ptr<TGIFImage> Decode(const Bytes& file) {
  bool nonAnimated = false;
  TMemoryStream stream(file);
  return CreateAGifFromStream(nonAnimated, stream);
}

// Both steps run here, reading the file and composing the strip, so an error of either ends up as
// text. An exception of another type passes through and fails the test.
std::string GifError(const Bytes& file) {
  try {
    TGif gif;
    gif.LoadFromBytes(file.data(), file.size());
    TGIFImage image(gif);
  } catch (const EInvalidGraphicOperation& e) {
    return e.what();
  } catch (const EExcessiveSizeError&) {
    return "excessive size";
  }
  return "no error";
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Bytes kTrailer{0x3B};
// The packed byte holds the disposal from bit 2 and the transparency flag in bit 0: disposal 2
// with transparent index 3 gives 8 | 1 = 9. A negative transparent clears the flag and writes
// index 0. The delay goes low byte first.
Bytes Control(int disposal, int delay, int transparent) {
  return {0x21, 0xF9, 4, uint8_t(disposal << 2 | (transparent >= 0)), uint8_t(delay), uint8_t(delay >> 8),
          uint8_t(transparent < 0 ? 0 : transparent), 0};
}
// Codes for a 2 x 2 image of index 1 with minimum code size 2: clear, 1, 6 (the entry being
// defined: 1 1), 1, end.
Bytes SmallImage(int left = 0, int top = 0, int width = 2, int height = 2) {
  // The codes make 1 + 2 + 1 = 4 pixels whatever size is passed in, so a 1 x 1 image carries three
  // pixels too many.
  return GifImageBlock(left, top, width, height, 2, PackCodes({{4, 3}, {1, 3}, {6, 3}, {1, 3}, {5, 3}}));
}

// ---- against giflib ----

struct ReferenceCase {
  // Becomes part of the gtest name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  GifSpec layout;
};

GifSpec Animated(bool transparent) {
  GifSpec s;
  s.width = 20;
  s.height = 15;
  s.globalColors = Ramp(16, 0x102030);
  s.loopCount = 0;
  // A disposal takes effect when the next frame is composed, so the four values stand in the first
  // four frames, where a later frame can show them.
  const int disposals[] = {0, 1, 2, 3, 2, 0};
  for (int k = 0; k < 6; ++k) {
    GifFrameSpec f;
    // Each frame moves 2 right and 1 down and loses a column, so neighbours overlap in part and
    // leave older pixels showing. The last one ends at column 17 of 20 and row 14 of 15.
    f.left = k * 2;
    f.top = k;
    f.width = 12 - k;
    f.height = 9;
    f.indices = Noise(f.width * f.height, 16, 10 + k);
    f.control = true;
    f.disposal = disposals[k];
    f.delay = k * 3;
    // Frames 3 and 6 have no transparent index even in the transparent version, which tests opaque
    // frames in a GIF that has a mask.
    f.transparent = transparent ? (k % 3 == 2 ? -1 : 5) : -1;
    // Frame 5 has its own 32 colours and new indices over that range; frame 6 has to go back to
    // the global 16.
    if (k == 4) f.localColors = Ramp(32, 0xA00000), f.indices = Noise(f.width * f.height, 32, 99);
    s.frames.push_back(f);
  }
  return s;
}

GifSpec Interlaced() {
  GifSpec s;
  s.width = 9;
  // 13 rows put something into each of the four passes: 0 8, then 4 12, then 2 6 10, then the odd
  // rows.
  s.height = 13;
  s.globalColors = Ramp(4, 0x00FF00);
  GifFrameSpec f;
  f.width = 9;
  f.height = 13;
  f.interlaced = true;
  f.indices = Noise(9 * 13, 4, 7);
  s.frames.push_back(f);
  return s;
}

GifSpec LargeNoise() {
  // Enough data to fill the 4096-entry table several times.
  GifSpec s;
  s.width = 300;
  s.height = 200;
  s.globalColors = Ramp(256, 0);
  GifFrameSpec f;
  f.width = 300;
  f.height = 200;
  // Noise hardly repeats, so nearly each pixel becomes a code that adds an entry: 60000 pixels
  // against the 3838 entries free after a clear.
  f.indices = Noise(300 * 200, 256, 3);
  s.frames.push_back(f);
  return s;
}

class GifAgainstGiflib : public testing::TestWithParam<ReferenceCase> {};

// Indices and control values are compared before the composed blocks, so a failure shows whether
// reading or composing went wrong. The counts are asserted, not expected, because the loops index
// the reference by them.
TEST_P(GifAgainstGiflib, StripMatchesTheComposedReference) {
  const Bytes file = WriteGifWithGiflib(GetParam().layout);
  const GiflibImage reference = ReadGifWithGiflib(file);
  TGif gif;
  gif.LoadFromBytes(file.data(), file.size());
  ASSERT_EQ(gif.ImageCount(), int(reference.frames.size()));
  for (int k = 0; k < gif.ImageCount(); ++k) {
    EXPECT_EQ(gif.Image(k).Pixels, reference.frames[k].indices) << "indices of frame " << k + 1;
    EXPECT_EQ(gif.ImageDisposal(k), reference.frames[k].disposal);
    EXPECT_EQ(gif.ImageTransparentIndex(k), reference.frames[k].transparent);
  }
  const TGIFImage image(gif);
  const ComposedGif expected = ComposeReference(reference);
  ASSERT_EQ(image.FrameCount(), int(expected.blocks.size()));
  ASSERT_EQ(image.Strip().HasMask(), !expected.masks.empty());
  for (int k = 0; k < image.FrameCount(); ++k) {
    EXPECT_TRUE(image.Strip().Blocks[k] == PreparedBlock(expected, k)) << "block " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifAgainstGiflib,
                         testing::Values(ReferenceCase{"animated_transparent_every_disposal", Animated(true)},
                                         ReferenceCase{"animated_opaque_every_disposal", Animated(false)},
                                         ReferenceCase{"interlaced", Interlaced()},
                                         ReferenceCase{"table_filled_many_times", LargeNoise()}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- LZW ----

// An encoder that never clears: once the table is full it goes on with the codes it has.
std::vector<std::pair<int, int>> EncodeWithoutClear(const std::vector<uint8_t>& pixels, int minCodeSize) {
  // pixels must not be empty. The result pairs codes with their bit widths, ready for PackCodes.
  const int clear = 1 << minCodeSize;
  std::map<std::pair<int, int>, int> table;
  std::vector<std::pair<int, int>> codes{{clear, minCodeSize + 1}};
  int width = minCodeSize + 1, next = clear + 2;  // next: the decoder's next free entry
  bool first = true;
  auto emit = [&](int code) {
    codes.push_back({code, width});
    // The first code after the clear defines no entry; later ones define one each until 4096. With
    // minimum size 2, next goes 6, 7, 8: after the third code it equals 1 << 3, and the fourth
    // code is 4 bits wide. The push comes first because a new width holds from the following code
    // on. 12 bits is the widest a GIF code gets.
    if (!first && next < 4096 && ++next == (1 << width) && width < 12) ++width;
    first = false;
  };
  int encoderNext = clear + 2;
  int w = pixels[0];
  for (size_t i = 1; i < pixels.size(); ++i) {
    const auto found = table.find({w, pixels[i]});
    if (found != table.end()) {
      w = found->second;
      continue;
    }
    emit(w);
    // The encoder knows an entry one code earlier than the decoder, hence the two counters. It may
    // send that entry at once, and then the decoder meets a code it is still defining. When the
    // table is full, lookups go on and nothing is added.
    if (encoderNext < 4096) table[{w, pixels[i]}] = encoderNext++;
    w = pixels[i];
  }
  emit(w);
  codes.push_back({clear + 1, width});
  return codes;
}

TEST(Lzw, FullTableWithoutClearKeepsDecoding) {
  const std::vector<uint8_t> pixels = Noise(20000, 4, 5);
  const Bytes data = PackCodes(EncodeWithoutClear(pixels, 2));
  std::vector<uint8_t> out(pixels.size());
  size_t made = 0;
  EXPECT_EQ(DecodeLzw(2, data.data(), data.size(), out.data(), out.size(), made), TLzwResult::Done);
  EXPECT_EQ(made, pixels.size());
  EXPECT_EQ(out, pixels);
  // giflib agrees.
  const Bytes file = Cat({GifHeader(200, 100, 2), GifImageBlock(0, 0, 200, 100, 2, data), kTrailer});
  EXPECT_EQ(ReadGifWithGiflib(file).frames[0].indices, pixels);
}

TEST(Lzw, CodeCases) {
  // With minimum size 2, codes 0 to 3 are pixels, 4 clears, 5 ends and 6 is the first free entry.
  // Right after a clear, 6 has no string to build on: it yields pixel 0 and decoding goes on.
  // After code 1, 7 lies past the free entry 6 and is an error, with the pixel made before it
  // kept. In the last case 2, 6 and 7 give 1 + 2 + 3 = 6 pixels, so code 8 finds the buffer full.
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> codes;
    TLzwResult result;
    std::vector<uint8_t> pixels;  // of 6
  } cases[] = {
      {"entry being defined", {{4, 3}, {1, 3}, {6, 3}, {5, 3}}, TLzwResult::Done, {1, 1, 1, 0, 0, 0}},
      {"first code after clear out of range", {{4, 3}, {6, 3}, {2, 3}, {5, 3}}, TLzwResult::Done, {0, 2, 0, 0, 0, 0}},
      {"code beyond the next free entry", {{4, 3}, {1, 3}, {7, 3}, {5, 3}}, TLzwResult::InvalidData, {1, 0, 0, 0, 0, 0}},
      {"end right after clear", {{4, 3}, {5, 3}}, TLzwResult::InvalidData, {0, 0, 0, 0, 0, 0}},
      {"end at the start without clear", {{5, 3}}, TLzwResult::Done, {0, 0, 0, 0, 0, 0}},
      {"data runs out", {{4, 3}, {3, 3}}, TLzwResult::Done, {3, 0, 0, 0, 0, 0}},
      {"more pixels than the buffer", {{4, 3}, {2, 3}, {6, 3}, {7, 3}, {8, 4}, {5, 4}}, TLzwResult::Done, {2, 2, 2, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    const Bytes data = PackCodes(c.codes);
    std::vector<uint8_t> out(6, 0);
    size_t made = 0;
    EXPECT_EQ(DecodeLzw(2, data.data(), data.size(), out.data(), out.size(), made), c.result) << c.name;
    EXPECT_EQ(out, c.pixels) << c.name;
  }
}

// Minimum code sizes 0 and 1: the encoder's first entry already needs a wider code, so the
// width grows after the first code (giflib reads them so too).
TEST(Lzw, MinimumCodeSizesBelowTwo) {
  // Minimum 0: clear is 1, end is 2, and the first free entry 3 needs 2 bits after a 1-bit start.
  // Codes 0 and 3 give 0 and 0 0. Minimum 1: clear is 2, end is 3, entries start at 4; codes 1, 0,
  // 4, 5 give 1, 0, 1 0, 0 1.
  const struct {
    int minimum;
    std::vector<std::pair<int, int>> codes;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {0, {{1, 1}, {0, 1}, {3, 2}, {2, 3}}, {0, 0, 0}},
      {1, {{2, 2}, {1, 2}, {0, 3}, {4, 3}, {5, 3}, {3, 3}}, {1, 0, 1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    const Bytes data = PackCodes(c.codes);
    // 9 is no pixel value here, so a place left unwritten shows.
    std::vector<uint8_t> out(c.pixels.size(), 9);
    size_t made = 0;
    EXPECT_EQ(DecodeLzw(c.minimum, data.data(), data.size(), out.data(), out.size(), made), TLzwResult::Done);
    EXPECT_EQ(out, c.pixels) << "minimum " << c.minimum;
    const Bytes file = Cat({GifHeader(int(c.pixels.size()), 1, 1), GifImageBlock(0, 0, int(c.pixels.size()), 1, c.minimum, data), kTrailer});
    EXPECT_EQ(ReadGifWithGiflib(file).frames[0].indices, c.pixels) << "giflib, minimum " << c.minimum;
    auto image = Decode(file);
    ASSERT_TRUE(image) << "minimum " << c.minimum;
  }
}

// ---- errors ----

TEST(GifErrors, EveryReachableMessage) {
  const Bytes head = GifHeader(4, 4, 2);
  // Apart from the first three and the last two, the cases start from the valid head, so the bytes
  // after it cause the error. The truncated sub-block announces 9 bytes and brings 2. 65535 x 1025
  // is 67,173,375 pixels, just over 64 Mi (67,108,864).
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"signature", Bytes{'G', 'I', 'F', '9', '0', 'a', 0, 0, 0, 0, 0, 0, 0}, "TGif: Invalid GIF Signature Code"},
      {"short file", Bytes{'G', 'I', 'F'}, "TGif: Invalid GIF Signature Code"},
      {"no colour table", Cat({GifHeader(4, 4, 0), SmallImage(), kTrailer}), "TGif: No Local or Global Color Table for Image"},
      {"unknown block", Cat({head, Bytes{0x99}}), "TGif: Unknown Graphics Operation Code"},
      {"control block size", Cat({head, Bytes{0x21, 0xF9, 5, 0, 0, 0, 0, 0, 0}, SmallImage(), kTrailer}), "TGif: Invalid Extension Block Size"},
      {"plain text block size", Cat({head, Bytes{0x21, 0x01, 11}}), "TGif: Invalid Extension Block Size"},
      {"application block size", Cat({head, Bytes{0x21, 0xFF, 10}}), "TGif: Invalid Extension Block Size"},
      {"unknown extension", Cat({head, Bytes{0x21, 0xF8, 0}}), "TGif: unknown extension: 00F8"},
      {"control terminator", Cat({head, Bytes{0x21, 0xF9, 4, 0, 0, 0, 0, 7}}), "TGif: Invalid Extension Block Terminator"},
      {"code size 12", Cat({head, GifImageBlock(0, 0, 2, 2, 12, {0, 0}), kTrailer}), "TGif: Invalid LZW Code Size"},
      {"bad LZW code", Cat({head, GifImageBlock(0, 0, 2, 2, 2, PackCodes({{4, 3}, {1, 3}, {7, 3}})), kTrailer}), "TGif: Invalid LZW Data Format"},
      {"no image", Cat({head, kTrailer}), "TGif: No Image Description"},
      {"truncated sub-block", Cat({head, Bytes{0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, 2, 9, 1, 2}}), "TGif: Unexpected end of file"},
      {"truncated descriptor", Cat({head, Bytes{0x2C, 0, 0}}), "TGif: Unexpected end of file"},
      {"damaged comment before any image", Cat({head, Bytes{0x21, 0xFE, 9, 1}}), "TGif: Unexpected end of file"},
      {"zero logical screen", Cat({GifHeader(0, 0, 2), SmallImage(), kTrailer}), "TGif: Invalid Bitmap Image"},
      {"screen over the pixel limit", Cat({GifHeader(65535, 1025, 2), SmallImage(), kTrailer}), "excessive size"},
  };
  for (const auto& c : cases) EXPECT_EQ(GifError(c.file), c.message) << c.name;
  TGif gif;
  const Bytes ok = Cat({head, SmallImage(), kTrailer});
  gif.LoadFromBytes(ok.data(), ok.size());
  EXPECT_EQ(ErrorText<EInvalidGraphicOperation>([&] { gif.Image(1); }), "TGif: Value Out Of Range");
  EXPECT_STREQ(GifErrorMessage(21), "Invalid Interlace Pass");
}

TEST(GifLimits, LongRulesAndStripsDecode) {
  // A side of 65535, the largest a GIF can state, is allowed while the pixel count is small.
  for (auto [w, h] : {std::pair{65535, 1}, std::pair{1, 65535}}) {
    auto image = Decode(Cat({GifHeader(w, h, 2), SmallImage(0, 0, 1, 1), kTrailer}));
    ASSERT_TRUE(image) << w << " x " << h;
    EXPECT_EQ(image->Strip().Blocks[0].Pixel(0, 0), 0xFF282828u);
    EXPECT_EQ(image->Strip().Blocks[0].Pixel(w - 1, h - 1), 0xFF000000u);
  }
}

TEST(GifLimits, StripOfManyFramesIsRefusedBeforeComposing) {
  // 4096 x 4096 screen: four frames fill the 64 Mi pixels, the fifth is refused.
  Bytes file = GifHeader(4096, 4096, 2);
  // The images are 2 x 2, so the refusal shows that frames count at screen size: 5 x 16 Mi = 80
  // Mi.
  for (int k = 0; k < 5; ++k) file = Cat({file, SmallImage()});
  EXPECT_EQ(GifError(Cat({file, kTrailer})), "excessive size");
}

// ---- corrupt inputs and the strip rules ----

TEST(GifStrip, CorruptFramesDecodeSafely) {
  const Bytes head = GifHeader(4, 4, 2);  // grey ramp: 0, 40, 80, 120
  const uint32_t grey1 = 0xFF282828u;
  // Without a transparent index, uncovered pixels are opaque black. At (3, 3) one of the four
  // image pixels is on the 4 x 4 screen. Index 7 has no colour in the table of four and comes out
  // black.
  const struct {
    const char* name;
    Bytes body;
    std::vector<std::pair<TPoint, uint32_t>> expected;  // pixels of block 1
  } cases[] = {
      {"height 0 image", GifImageBlock(0, 0, 2, 0, 2, PackCodes({{4, 3}, {1, 3}, {5, 3}})), {{{0, 0}, 0xFF000000u}}},
      {"partly outside the screen", SmallImage(3, 3), {{{3, 3}, grey1}, {{2, 3}, 0xFF000000u}}},
      {"wholly outside the screen", SmallImage(100, 100), {{{0, 0}, 0xFF000000u}}},
      {"index beyond the table", GifImageBlock(0, 0, 1, 1, 3, PackCodes({{8, 4}, {7, 4}, {9, 4}})), {{{0, 0}, 0xFF000000u}}},
  };
  for (const auto& c : cases) {
    auto image = Decode(Cat({head, c.body, kTrailer}));
    ASSERT_TRUE(image) << c.name;
    for (auto [at, pixel] : c.expected) EXPECT_EQ(image->Strip().Blocks[0].Pixel(at.X, at.Y), pixel) << c.name;
  }
}

TEST(GifStrip, DisposalTwoGivesTransparencyBackOnlyInTransparentGifs) {
  // Frame 2 lies outside the 2 x 2 screen and draws nothing, so its block shows what the disposal
  // of frame 1 left.
  for (bool transparent : {true, false}) {
    // Frame 1 covers the screen with index 1 (index 3 transparent when asked); frame 2 is a
    // 1 x 1 frame at (3, 3).
    const Bytes file = Cat({GifHeader(2, 2, 2), Control(2, 0, transparent ? 3 : -1), SmallImage(),
                            Control(0, 0, transparent ? 3 : -1), SmallImage(3, 3, 1, 1), kTrailer});
    auto image = Decode(file);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->FrameCount(), 2);
    EXPECT_EQ(image->Strip().Blocks[0].Pixel(0, 0), 0xFF282828u);
    if (transparent) {
      EXPECT_FALSE(image->Strip().IsTransparent(0, 0, 0)) << "opaque in frame 1";
      EXPECT_EQ(image->Strip().Blocks[1].Pixel(0, 0), 0u) << "transparent black again in frame 2";
    } else {
      EXPECT_FALSE(image->Strip().HasMask());
      EXPECT_EQ(image->Strip().Blocks[1].Pixel(0, 0), 0xFF282828u) << "frame 1 stays visible";
    }
  }
}

TEST(GifStrip, RestorePreviousOnTheFirstFrameActsLikeDisposalTwo) {
  // There is no earlier picture to restore, so the area turns transparent. Frame 2 at (5, 5) draws
  // nothing that could hide it.
  const Bytes file = Cat({GifHeader(2, 2, 2), Control(3, 0, 3), SmallImage(), Control(0, 0, 3), SmallImage(5, 5, 1, 1), kTrailer});
  auto image = Decode(file);
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->Strip().IsTransparent(1, 1, 1));
}

TEST(GifStrip, TransparentPixelsAreBlackInFrameOneAndLeftAloneLater) {
  // Frame 1 all index 1 opaque; frame 2 all index 1 with index 1 transparent.
  const Bytes file = Cat({GifHeader(2, 2, 2), Control(0, 0, 2), SmallImage(), Control(0, 0, 1), SmallImage(), kTrailer});
  auto image = Decode(file);
  ASSERT_TRUE(image);
  // Frame 1 names index 2 as transparent but does not use it, so it is opaque. The transparent
  // pixels of frame 2 draw nothing, and the grey of frame 1 stays.
  EXPECT_EQ(image->Strip().Blocks[1].Pixel(0, 0), 0xFF282828u);
  // A first frame made of its transparent index: transparent black, and so in the mask.
  auto first = Decode(Cat({GifHeader(2, 2, 2), Control(0, 0, 1), SmallImage(), kTrailer}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Strip().Blocks[0].Pixel(1, 1), 0u);
  EXPECT_TRUE(first->GetMask()->Transparent(1, 1));
}

// The comment announces 200 bytes and the file ends after 2. With an image already read this ends
// the reading, while before the first image it is an error.
TEST(GifStrip, DamagedCommentAfterTheFirstImageKeepsTheImagesRead) {
  const Bytes file = Cat({GifHeader(2, 2, 2), SmallImage(), SmallImage(), Bytes{0x21, 0xFE, 200, 1, 2}});
  auto image = Decode(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->FrameCount(), 2);
}

TEST(GifStrip, DelaysAndLoopLimits) {
  // Delays are hundredths of a second with 30 ms as the least, also for a frame without a control
  // block.
  const struct {
    const char* name;
    Bytes controlOrNothing;
    int delayMs;
  } delays[] = {
      {"no control", {}, 30}, {"delay 0", Control(0, 0, -1), 30}, {"delay 3", Control(0, 3, -1), 30},
      {"delay 5", Control(0, 5, -1), 50}, {"delay 100", Control(0, 100, -1), 1000},
  };
  for (const auto& d : delays) {
    auto image = Decode(Cat({GifHeader(2, 2, 2), d.controlOrNothing, SmallImage(), kTrailer}));
    ASSERT_TRUE(image) << d.name;
    EXPECT_EQ(image->Frames().GetFrame(1).DelayMs, d.delayMs) << d.name;
  }
  // No loop extension means one pass, 0 means no limit, and 2 means two repeats after the first
  // pass, so 3.
  const struct {
    int loopCount, limit;
  } loops[] = {{-1, 1}, {0, 0}, {2, 3}};
  for (const auto& l : loops) {
    GifSpec layout = Interlaced();
    layout.loopCount = l.loopCount;
    auto image = Decode(WriteGifWithGiflib(layout));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->LoopLimit(), l.limit) << "loop count " << l.loopCount;
  }
}

TEST(GifFiles, CreateAGifReportsFailureAsNothing) {
  bool nonAnimated = false;
  EXPECT_EQ(CreateAGif("/nonexistent/picture.gif", nonAnimated), nullptr);
  // Neither a missing file nor 40 bytes that are no GIF lets an exception out; both give null.
  TMemoryStream junk(Bytes(40, 7));
  EXPECT_EQ(CreateAGifFromStream(nonAnimated, junk), nullptr);
  TMemoryStream one(Cat({GifHeader(2, 2, 2), SmallImage(), kTrailer}));
  one.SetPosition(5);  // decoding starts at the stream's start whatever its position
  ASSERT_NE(CreateAGifFromStream(nonAnimated, one), nullptr);
  EXPECT_TRUE(nonAnimated);
}

}  // namespace
