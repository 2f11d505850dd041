// Engine log: formats a line, writes it to stderr and hands it to live captures.
#include "engine/core/log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Filters, formats and distributes log lines. The threshold comes from the environment on first
// use and can be replaced at run time. A message is formatted once, copied into each live capture,
// and then printed to stderr if its level reaches the threshold. Captures add themselves to a
// shared list on construction and leave it on destruction.
LogLevel initialLevel() {
  const char* env = std::getenv("ZS_LOG_LEVEL");
  if (env == nullptr) return LogLevel::Info;
  if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
  if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
  if (std::strcmp(env, "error") == 0) return LogLevel::Error;
  // Unknown words fall back to Info; the match is exact, so "DEBUG" does not count as "debug".
  return LogLevel::Info;
}

LogLevel& currentLevel() {
  // Built on first call, so logging from another static's constructor works; later changes to the
  // environment variable have no effect.
  static LogLevel level = initialLevel();
  return level;
}

std::vector<LogCapture*>& captures() {
  static std::vector<LogCapture*> list;
  return list;
}

const char* levelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace

void setLogLevel(LogLevel level) { currentLevel() = level; }
LogLevel logLevel() { return currentLevel(); }

void logMessage(LogLevel level, const char* format, ...) {
  // Captures see every line, whatever the level, so tests never depend on the filter.
  if (level < currentLevel() && captures().empty()) return;
  // Formatting takes two passes, one to measure and one to write. A va_list cannot be walked
  // twice, hence the copy.
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  // The extra 1 is for the terminating zero, which lands on the string's own terminator. A
  // formatting error gives a negative size and leaves the line empty.
  if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  while (!line.empty() && line.back() == '\n') line.pop_back();

  for (LogCapture* capture : captures()) capture->lines_.push_back(line);
  if (level >= currentLevel()) std::fprintf(stderr, "[%s] %s\n", levelTag(level), line.c_str());
}

LogCapture::LogCapture() { captures().push_back(this); }

LogCapture::~LogCapture() {
  auto& list = captures();
  // The list holds plain pointers, so a capture must leave before it dies or the next message
  // would write into freed memory.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::count(const std::string& fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine
