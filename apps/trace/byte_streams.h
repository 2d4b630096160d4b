// Standard input, output and error as bytes on every platform: the same LF
// line ends out, and a script read as it is (the reader takes CR LF too).
// Windows' C library would otherwise write CR LF for each LF, and stop
// reading at the first Ctrl+Z.
#pragma once

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace elastica {

inline void UseByteStreams() {
#ifdef _WIN32
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
#endif
}

}  // namespace elastica
