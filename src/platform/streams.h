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

  // Replaces the contents with the whole file (a Windows-form path, see files.h).
  void LoadFromFile(const std::string& fileName);
  // Appends bytes at the end.
  void Write(const void* buffer, size_t count);
  const std::vector<uint8_t>& Bytes() const { return FData; }
  const uint8_t* Memory() const { return FData.data(); }
  void Clear();

 private:
  std::vector<uint8_t> FData;
  size_t FPosition = 0;
};

// Reads a whole file into memory; raises EFOpenError "Cannot open file <fileName>" (the name
// shown in UTF-8). fileName is a Windows-form path in codePage (see files.h).
std::vector<uint8_t> ReadFileBytes(const std::string& fileName, int codePage = 1251);
