// Runs SQL straight on a database file, beside the game's own access, so fixtures can build and edit rows.
#pragma once

#include <string>

namespace test_support {

// The file's place in the test's writable directory.
std::string writablePath(const std::string& name);

// Runs a whole script on the file at `path` (created when missing); any SQL error fails the test
// with the message and the script.
void runSqlScript(const std::string& path, const std::string& sql);

// The same on writable directory + `name`.
void runSqlOnWritable(const std::string& name, const std::string& sql);

}  // namespace test_support
