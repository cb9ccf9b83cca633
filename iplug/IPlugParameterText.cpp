#include "iplug/IPlugParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace iplug
{
namespace
{
// ---- writing

constexpr uint32_t kLimbBase = 1000000000;

// A whole number in base 10^9, least significant limb first: the decimal digits of a double's
// exact value come out of it without any division by ten of a large number.
using BigDecimal = std::vector<uint32_t>;

// factor < 2^32 and a limb < 2^30, so each product and its carry stay inside 64 bits.
void Multiply(BigDecimal& n, uint32_t factor)
{
  uint64_t carry = 0;
  for (uint32_t& limb : n)
  {
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry != 0; carry /= kLimbBase)
    n.push_back(static_cast<uint32_t>(carry % kLimbBase));
}

// Multiplies by base^count, as few limb passes as 32-bit factors allow.
void MultiplyByPower(BigDecimal& n, uint32_t base, int count)
{
  uint32_t factor = 1;
  for (int i = 0; i < count; ++i)
  {
    if (factor > UINT32_MAX / base)
    {
      Multiply(n, factor);
      factor = 1;
    }
    factor *= base;
  }
  Multiply(n, factor);
}

// Most significant digit first, "0" for zero.
std::string Digits(const BigDecimal& n)
{
  std::string reversed;
  for (uint32_t limb : n)
    for (int d = 0; d < 9; ++d, limb /= 10)
      reversed.push_back(static_cast<char>('0' + limb % 10));
  const size_t significant = reversed.find_last_not_of('0');
  reversed.resize(significant == std::string::npos ? 1 : significant + 1);
  return std::string(reversed.rbegin(), reversed.rend());
}

// Removes the last drop digits of a whole number, rounding to the nearest, a tie to the even one.
void DropDigits(std::string& digits, size_t drop)
{
  if (digits.size() <= drop)
    digits.insert(0, drop + 1 - digits.size(), '0');
  const size_t keep = digits.size() - drop;
  const char first = digits[keep];
  const bool pastHalf = digits.find_first_not_of('0', keep + 1) != std::string::npos;
  const bool odd = (digits[keep - 1] - '0') % 2 == 1;
  digits.resize(keep);
  if (first < '5' || (first == '5' && !pastHalf && !odd))
    return;
  size_t i = keep;
  while (i > 0 && digits[i - 1] == '9')
    digits[--i] = '0';
  if (i == 0)
    digits.insert(0, 1, '1');
  else
    ++digits[i - 1];
}

// A finite non-negative value rounded to decimals places, the point before them when there are any.
std::string FixedDigits(double magnitude, int decimals)
{
  // magnitude = mantissa * 2^exponent exactly, the mantissa a whole number below 2^53.
  int exponent = 0;
  const auto mantissa = static_cast<uint64_t>(std::ldexp(std::frexp(magnitude, &exponent), 53));
  exponent -= 53;
  BigDecimal n{static_cast<uint32_t>(mantissa % kLimbBase), static_cast<uint32_t>(mantissa / kLimbBase)};
  // 2^-k is 5^k / 10^k: the digits of mantissa * 5^k, the point k places from their right, are the
  // value's own.
  size_t pointFromRight = 0;
  if (exponent >= 0)
  {
    MultiplyByPower(n, 2, exponent);
  }
  else
  {
    MultiplyByPower(n, 5, -exponent);
    pointFromRight = static_cast<size_t>(-exponent);
  }
  std::string digits = Digits(n);
  const auto places = static_cast<size_t>(decimals);
  if (pointFromRight > places)
    DropDigits(digits, pointFromRight - places);
  else
    digits.append(places - pointFromRight, '0');
  if (digits.size() <= places)
    digits.insert(0, places + 1 - digits.size(), '0');
  if (places > 0)
    digits.insert(digits.size() - places, 1, '.');
  return digits;
}

// ---- reading

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// significand * 10^exponent, through exact powers of ten only: each step rounds once, and a number
// as a display writes it (at most 15 digits) takes a single step, so it reads back exactly. The
// C library's pow is not used: some are several units in the last place off.
double Scale(uint64_t significand, long exponent)
{
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr long kLargestExact = 22;
  auto value = static_cast<double>(significand);
  // Moving toward the result in one direction, no step overflows or underflows before it would.
  for (; exponent > kLargestExact; exponent -= kLargestExact)
    value *= kPowersOfTen[kLargestExact];
  for (; exponent < -kLargestExact; exponent += kLargestExact)
    value /= kPowersOfTen[kLargestExact];
  return exponent >= 0 ? value * kPowersOfTen[exponent] : value / kPowersOfTen[-exponent];
}
} // namespace

std::string FormatDecimal(double value, int decimals, bool forceSign)
{
  if (std::isnan(value))
    return "nan";
  std::string text = std::isinf(value) ? "inf" : FixedDigits(std::fabs(value), std::max(decimals, 0));
  // A value that rounds to zero is shown as zero, not as a minus or plus nothing.
  if (text.find_first_not_of("0.") == std::string::npos)
    return text;
  if (std::signbit(value))
    text.insert(0, 1, '-');
  else if (forceSign)
    text.insert(0, 1, '+');
  return text;
}

double ReadDecimal(const char* text, bool* found)
{
  const char* p = text;
  while (IsBlank(*p))
    ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-')
    ++p;

  // Nineteen significant digits always fit the integer; any further ones move the value by less
  // than a double can hold, and only scale it.
  constexpr int kMaxDigits = 19;
  uint64_t significand = 0;
  int kept = 0;
  long exponent = 0;
  bool anyDigit = false;
  const auto take = [&](char digit, bool afterSeparator) {
    anyDigit = true;
    if (kept < kMaxDigits)
    {
      significand = significand * 10 + static_cast<uint64_t>(digit - '0');
      kept += significand != 0;
      exponent -= afterSeparator;
    }
    else
    {
      exponent += !afterSeparator;
    }
  };
  for (; IsDigit(*p); ++p)
    take(*p, false);
  // A comma is as good as a point: hosts and people in comma-decimal locales type one.
  if (*p == '.' || *p == ',')
    for (++p; IsDigit(*p); ++p)
      take(*p, true);
  if (found != nullptr)
    *found = anyDigit;
  if (!anyDigit)
    return 0.0;

  if (*p == 'e' || *p == 'E')
  {
    const char* q = p + 1;
    const bool negativeExponent = *q == '-';
    if (*q == '+' || *q == '-')
      ++q;
    // Far past the double range already; the cap keeps the sum from overflowing.
    constexpr long kExponentCap = 100000;
    long written = 0;
    for (; IsDigit(*q); ++q)
      written = std::min(written * 10 + (*q - '0'), kExponentCap);
    exponent += negativeExponent ? -written : written;
  }

  if (significand == 0)
    return negative ? -0.0 : 0.0;
  const double magnitude = Scale(significand, exponent);
  return negative ? -magnitude : magnitude;
}

std::string TrimBlanks(const char* text)
{
  const char* begin = text;
  while (IsBlank(*begin))
    ++begin;
  const char* end = begin + std::strlen(begin);
  while (end > begin && IsBlank(end[-1]))
    --end;
  return std::string(begin, end);
}

bool EqualIgnoringCase(const char* a, const char* b)
{
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (; *a != 0 && fold(*a) == fold(*b); ++a, ++b)
  {}
  return fold(*a) == fold(*b);
}

} // namespace iplug
