#pragma once
// The chunks of a PNG file: type, data, and for the types the decoder knows, their fields.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Raises EPngError "Portable Network Graphics format handler error", a blank line, message.
[[noreturn]] void RaisePngError(const std::string& message);

// The messages of the PNG reader.
namespace png_message {
inline constexpr const char* kInvalidHeader = "Invalid Portable Graphics Network image, it has an invalid file header.";
inline constexpr const char* kCorrupted = "Can't read the PNG image, it has corrupted data. ";
inline constexpr const char* kUnknownCritical =
    "The currently being loaded image contains critical(s) chunk(s) not reconized by the decoder.";
inline constexpr const char* kNoIhdr =
    "This PNG image is invalid, the IHDR chunk is either not present or it isn't the first chunk.";
inline constexpr const char* kNoIdat = "The current image being loaded has no data and could not be loaded.";
inline constexpr const char* kInvalidPalette = "The current image being loaded has an invalid palette!";
inline constexpr const char* kUnknownColorType = "Could not read the image because it has an unknown color type.";
inline constexpr const char* kUnknownFilter =
    "The image could not be loaded because it uses an unknown set of filter types.";
inline constexpr const char* kUnknownInterlace = "The image has an unknown interlace method.";
inline constexpr const char* kNoPalette = "The current image requeries a palette but it is not avaliable.";
// Cases the messages above do not name.
inline constexpr const char* kInvalidBitDepth = "The image has a bit depth that its color type does not allow.";
inline constexpr const char* kInvalidIhdr = "The image header is invalid: it has a wrong size or no pixels.";
inline constexpr const char* kUnknownCompression = "The image uses an unknown compression method.";
}  // namespace png_message

// The colour types of IHDR; any other byte value is refused.
enum class TPngColorType : uint8_t { Grey = 0, Rgb = 2, Indexed = 3, GreyAlpha = 4, Rgba = 6 };

// A PNG number: four bytes, the most significant first.
inline uint32_t PngNumber(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

class TChunk {
 public:
  explicit TChunk(std::string type) : Type(std::move(type)) {}
  virtual ~TChunk() = default;
  std::string Type;
  std::vector<uint8_t> Data;
};

class TChunkIHDR : public TChunk {
 public:
  TChunkIHDR() : TChunk("IHDR") {}
  // Reads the fields from Data; a header of the wrong size or without pixels is refused.
  void Parse();
  uint32_t Width = 0, Height = 0;
  int BitDepth = 0;
  TPngColorType ColorType = TPngColorType::Grey;
  int CompressionMethod = 0, FilterMethod = 0, InterlaceMethod = 0;
};

class TChunkPLTE : public TChunk {
 public:
  TChunkPLTE() : TChunk("PLTE") {}
  int Count() const { return static_cast<int>(Data.size() / 3); }
};

class TChunkIDAT : public TChunk {
 public:
  TChunkIDAT() : TChunk("IDAT") {}
};

class TChunkGAMA : public TChunk {
 public:
  TChunkGAMA() : TChunk("gAMA") {}
  // Gamma times 100000; 0 when the chunk is too short.
  uint32_t Gamma() const;
};

class TChunkTRNS : public TChunk {
 public:
  TChunkTRNS() : TChunk("tRNS") {}
};

class TChunkIEND : public TChunk {
 public:
  TChunkIEND() : TChunk("IEND") {}
};

class TChunkTEXT : public TChunk {
 public:
  TChunkTEXT() : TChunk("tEXt") {}
};

using TChunkList = std::vector<std::unique_ptr<TChunk>>;

// Reads the chunks after the 8-byte signature (checked here): CRCs are verified, IDATs joined
// into the first, unknown critical chunks refused; stops after IEND or at the end of the data.
TChunkList ReadPngChunks(const uint8_t* data, size_t size);
