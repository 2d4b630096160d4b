#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <system_error>

#include "script/recording_output.h"

namespace elastica::trace {

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

std::string Reason(DWORD error) { return std::system_category().message(int(error)); }

}  // namespace

// A disk file takes writes at an offset (an OVERLAPPED position on a
// synchronous handle); a pipe or a console takes them in order.
RecordingOutput::RecordingOutput(int fd)
    : fd_(fd), seekable_(::GetFileType(HandleOf(fd)) == FILE_TYPE_DISK) {
  // The C library would write CR LF for every LF of a descriptor in text mode.
  ::_setmode(fd, _O_BINARY);
}

RecordingOutput::~RecordingOutput() { ::_close(fd_); }

std::int64_t RecordingOutput::Size() const {
  LARGE_INTEGER size;
  if (!seekable_ || ::GetFileSizeEx(HandleOf(fd_), &size) == 0) return -1;
  return size.QuadPart;
}

namespace {

OVERLAPPED Place(std::int64_t at) {
  OVERLAPPED place = {};
  place.Offset = DWORD(std::uint64_t(at) & 0xFFFFFFFFu);
  place.OffsetHigh = DWORD(std::uint64_t(at) >> 32);
  return place;
}

}  // namespace

std::string RecordingOutput::WriteAt(std::string_view text, std::int64_t at) {
  const HANDLE handle = HandleOf(fd_);
  while (!text.empty()) {
    // WriteFile takes a DWORD's worth at a time.
    const DWORD chunk = text.size() > 0x40000000u ? 0x40000000u : DWORD(text.size());
    OVERLAPPED place = Place(at);
    DWORD written = 0;
    if (::WriteFile(handle, text.data(), chunk, &written, seekable_ ? &place : nullptr) == 0) {
      return Reason(::GetLastError());
    }
    if (written == 0) return "nothing could be written";
    text.remove_prefix(written);
    at += written;
  }
  return {};
}

void RecordingOutput::CutTo(std::int64_t size) {
  if (!seekable_) return;
  FILE_END_OF_FILE_INFO end = {};
  end.EndOfFile.QuadPart = size;
  ::SetFileInformationByHandle(HandleOf(fd_), FileEndOfFileInfo, &end, sizeof end);
}

std::int64_t RecordingOutput::ReadAt(char* buffer, std::size_t size, std::int64_t at) const {
  OVERLAPPED place = Place(at);
  DWORD read = 0;
  const DWORD chunk = size > 0x40000000u ? 0x40000000u : DWORD(size);
  if (::ReadFile(HandleOf(fd_), buffer, chunk, &read, &place) == 0) {
    return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
  }
  return std::int64_t(read);
}

// An anonymous pipe or a console has no writes that do not wait: each one
// goes whole, as any program's output does.
RecordingOutput::Sent RecordingOutput::Send(std::string_view text) {
  const std::string error = WriteAt(text, 0);
  return {.bytes = error.empty() ? text.size() : 0, .error = error};
}

bool RecordingOutput::AwaitRoom(int /*milliseconds*/) { return true; }

}  // namespace elastica::trace
