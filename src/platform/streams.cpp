#include "platform/streams.h"

#include <cstring>
#include <fstream>

#include "platform/codepages.h"
#include "platform/errors.h"
#include "platform/files.h"

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  const size_t n = count < FData.size() - FPosition ? count : FData.size() - FPosition;
  if (n != 0) std::memcpy(buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
  FData = ReadFileBytes(fileName);
  FPosition = 0;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  FData.insert(FData.end(), bytes, bytes + count);
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}

std::vector<uint8_t> ReadFileBytes(const std::string& fileName, int codePage) {
  const std::string native = NativePath(fileName, codePage);
  const auto cannotOpen = [&] { return EFOpenError("Cannot open file " + CodePageToUtf8(codePage, fileName)); };
  std::ifstream in(native, std::ios::binary);
  if (!in || IsDirectory(fileName, codePage)) throw cannotOpen();
  std::vector<uint8_t> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) throw cannotOpen();
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw EReadError("Stream read error");
  return bytes;
}
