#pragma once
// Byte streams with the platform's failure texts: opening a missing file raises EFOpenError
// "Cannot open file <name>", reading more bytes than are left raises EReadError "Stream read error".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; returns how many were read (fewer only at the end).
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Size() const = 0;
  virtual size_t Position() const = 0;
  virtual void SetPosition(size_t position) = 0;

  // Reads exactly count bytes or raises EReadError.
  void ReadBuffer(void* buffer, size_t count);
  size_t Remaining() const { return Size() - Position(); }
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : FData(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Size() const override { return FData.size(); }
  size_t Position() const override { return FPosition; }
  void SetPosition(size_t position) override { FPosition = position < FData.size() ? position : FData.size(); }

  // Replaces the contents with the whole file (a native path, see ReadFileBytes).
  void LoadFromFile(const std::string& nativePath);
  // Appends bytes at the end.
  void Write(const void* buffer, size_t count);
  const std::vector<uint8_t>& Bytes() const { return FData; }
  const uint8_t* Memory() const { return FData.data(); }
  void Clear();

 private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};

// Reads a whole regular file into memory, once, straight into the result. Anything else (a
// folder, a FIFO that would block forever, a device without end) raises EFOpenError
// "Cannot open file <shownName>"; a file over maxSize bytes raises EExcessiveSizeError before
// anything is read. nativePath is a native UTF-8 path.
std::vector<uint8_t> ReadFileBytes(const std::string& nativePath, const std::string& shownName, size_t maxSize);
// The same without a size limit, naming the file by its path.
std::vector<uint8_t> ReadFileBytes(const std::string& nativePath);
