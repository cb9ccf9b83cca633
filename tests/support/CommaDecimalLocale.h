// Puts the C library into a German locale, whose decimal separator is a comma, as a host does that
// calls setlocale(LC_ALL, ""); the classic locale comes back when the object goes.
#pragma once

#include <filesystem>
#include <string>

class CommaDecimalLocale
{
public:
  CommaDecimalLocale();
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // Empty while the locale is in force, else why it could not be had (a reason to skip).
  const std::string& Unavailable() const { return mUnavailable; }

private:
  std::string mUnavailable;
  std::filesystem::path mDefinitions; // the locale made for this process, when one was
};
