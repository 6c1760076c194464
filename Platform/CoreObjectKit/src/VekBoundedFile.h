#pragma once
// Reading the small text files the platform is handed (preference files,
// catalogs), not exported: only a regular file, opened without blocking (a
// FIFO cannot hold the program), of bounded size, with bounded lines.
#include <cstddef>
#include <string>

namespace vekfile {
// The whole file in `text` when it is a regular file of at most `maxBytes`
// bytes; a missing file is an empty one. Otherwise false with `text` empty,
// the reason reported as a failed check: "<what> is a regular file",
// "<what> is at most <N> MiB", "<what> can be opened", "<what> can be read".
bool ReadBounded(const std::string& path, std::size_t maxBytes, const std::string& what, std::string& text);
// True when no line of the text is longer than `maxBytes`.
bool LinesWithin(const std::string& text, std::size_t maxBytes);
}  // namespace vekfile
