/*
 * Backs byte streams with memory and reads whole files for them. ReadBuffer turns a short Read of
 * whichever stream it is called on into an exception, and LoadFromFile takes its bytes from
 * ReadFileBytes. The memory stream keeps its position between 0 and the size of its data, and its
 * unsigned arithmetic relies on that.
 */
#include "platform/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/errors.h"

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // Cannot wrap, since the position never exceeds the size: with 10 bytes and position 8, a
  // request for 5 gives 2.
  const size_t n = count < FData.size() - FPosition ? count : FData.size() - FPosition;
  if (n != 0) std::memcpy(buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

void TMemoryStream::LoadFromFile(const std::string& nativePath) {
  // If this throws, the old contents and position are still in place.
  FData = ReadFileBytes(nativePath);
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

std::vector<uint8_t> ReadFileBytes(const std::string& nativePath, const std::string& shownName, size_t maxSize) {
  // Opened without blocking, so that a FIFO is seen for what it is instead of waiting for a writer.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw EFOpenError("Cannot open file " + shownName);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  // Asks the open descriptor rather than the path, so the file checked is the file read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) throw EFOpenError("Cannot open file " + shownName);
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > maxSize)
    throw EExcessiveSizeError(shownName + " is " + std::to_string(size) + " bytes long; at most " +
                              std::to_string(maxSize) + " are read");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A read may return less than asked, so the loop continues from done until the size taken above
  // is reached.
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw EReadError("Stream read error");  // the file shrank while being read
    done += static_cast<size_t>(got);
  }
  return bytes;
}

std::vector<uint8_t> ReadFileBytes(const std::string& nativePath) {
  return ReadFileBytes(nativePath, nativePath, std::numeric_limits<size_t>::max());
}
