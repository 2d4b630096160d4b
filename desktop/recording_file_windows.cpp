#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <system_error>

#include "desktop/recording_file.h"

namespace elastica {

namespace {

std::string Reason(DWORD error) { return std::system_category().message(int(error)); }

}  // namespace

OpenedFile OpenRecording(const std::string& path, bool overwrite) {
  // CREATE_NEW makes a new file new, even if another program makes one
  // there meanwhile. Sharing the file for reading only is the lock: a second
  // recorder cannot open it to write while this one has it, and none can
  // while another program writes it.
  // A pipe or a device (\\.\NAME) is there already, and is written as it is.
  const bool device = path.starts_with("\\\\.\\");
  const DWORD disposition = device ? OPEN_EXISTING : overwrite ? OPEN_ALWAYS : CREATE_NEW;
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = ::GetLastError();
    if (why == ERROR_FILE_EXISTS) return {.fd = -1, .error = "it exists; --force overwrites it"};
    if (why == ERROR_SHARING_VIOLATION) {
      return {.fd = -1, .error = "another program is recording to it"};
    }
    if (why == ERROR_PIPE_BUSY) return {.fd = -1, .error = "no program reads that pipe"};
    return {.fd = -1, .error = Reason(why)};
  }
  // A file kept only with --force, and emptied once it is had.
  if (::GetFileType(file) == FILE_TYPE_DISK && ::SetEndOfFile(file) == 0) {
    const DWORD why = ::GetLastError();
    ::CloseHandle(file);
    return {.fd = -1, .error = Reason(why)};
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(file);
    return {.fd = -1, .error = "no descriptor for it"};
  }
  return {.fd = fd, .error = {}};
}

std::string CheckReplayFile(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "cannot read: " + Reason(::GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "cannot read: it is a directory";
  if (path.starts_with("\\\\.\\")) return "cannot read: not a regular file (a pipe or a device)";
  return {};
}

}  // namespace elastica
