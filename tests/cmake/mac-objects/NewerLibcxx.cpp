// A call that macOS 10.13's libc++ does not have: the check must refuse it at that deployment target.
#include <filesystem>

bool FixtureFileExists(const char* path)
{
  return std::filesystem::exists(path);
}
