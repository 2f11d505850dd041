// Engine log with levels; tests can capture the lines it writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// printf-style, one line per call (a trailing newline is added when missing).
void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Lines below this level are dropped (default: Info; ZS_LOG_LEVEL=debug lowers it).
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Collects every line written while it is alive, in order (nested captures all see each line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  void clear() { lines_.clear(); }

 private:
  friend void logMessage(LogLevel, const char*, ...);
  std::vector<std::string> lines_;
};

}  // namespace engine

#define ZS_LOG(...) ::engine::logMessage(::engine::LogLevel::Info, __VA_ARGS__)
#define ZS_LOG_DEBUG(...) ::engine::logMessage(::engine::LogLevel::Debug, __VA_ARGS__)
#define ZS_LOG_WARN(...) ::engine::logMessage(::engine::LogLevel::Warning, __VA_ARGS__)
#define ZS_LOG_ERROR(...) ::engine::logMessage(::engine::LogLevel::Error, __VA_ARGS__)
