#include "tests/support/CommaDecimalLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace
{
bool DecimalSeparatorIsComma()
{
  return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}
} // namespace

#ifdef _WIN32

// Windows (and Wine) know the German locale by either name.
CommaDecimalLocale::CommaDecimalLocale()
{
  if (std::setlocale(LC_ALL, "German") == nullptr && std::setlocale(LC_ALL, "de-DE") == nullptr)
    mUnavailable = "the system knows no German locale";
  else if (!DecimalSeparatorIsComma())
    mUnavailable = "the German locale here has no comma decimal separator";
}

CommaDecimalLocale::~CommaDecimalLocale()
{
  std::setlocale(LC_ALL, "C");
}

#else

// A fresh machine has no compiled locale but C, so de_DE is compiled from the glibc sources that
// the locales package installs, into a folder of this process's own that LOCPATH then names.
CommaDecimalLocale::CommaDecimalLocale()
{
  std::error_code error;
  mDefinitions = std::filesystem::temp_directory_path(error) / ("brimvale-locale-" + std::to_string(getpid()));
  std::filesystem::create_directories(mDefinitions, error);
  if (error)
  {
    mUnavailable = "cannot make a folder for the locale: " + error.message();
    return;
  }
  const std::string target = (mDefinitions / "de_DE.UTF-8").string();
  // -c writes the locale despite the warnings the sources give; setlocale below is the real check.
  const std::string command = "localedef -c -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  setenv("LOCPATH", mDefinitions.c_str(), 1);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    mUnavailable = "localedef could not make de_DE.UTF-8 (status " + std::to_string(status) +
                   "; the locales package brings its sources and scripts/setup installs it)";
  else if (!DecimalSeparatorIsComma())
    mUnavailable = "the de_DE locale made here has no comma decimal separator";
}

CommaDecimalLocale::~CommaDecimalLocale()
{
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  std::error_code ignored;
  std::filesystem::remove_all(mDefinitions, ignored);
}

#endif
