/*
 * Looks up messages and resources in catalogs, converts between numbers and text, and splits text
 * into lists. The int and double lookups share NumberResource, which goes through the text lookup
 * and then ConvertToNum; float goes through double. The Split overloads share SplitInto, where the
 * list type selects how a piece is read. Conversions depend on the C locale settings, so some
 * paths switch to the "C" locale and restore the former one afterwards.
 */
#include "VekQoResources.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "VekMsgCatalog.h"
#include "VekRscCatalog.h"

namespace {

// The number resources: the resource text read as a T unless it is the default's own text.
template <class T>
T NumberResource(const VekString& catalog, const VekString& key, T defaultValue, unsigned char forceC) {
  // Switched before the default is formatted, so that formatting and parsing use the same decimal
  // separator.
  char* saved = forceC ? VekQoResources::ForceLocalSettingsForConversion() : nullptr;
  T result = defaultValue;
  VekString defaultText;
  VekQoResources::BuildFromNum(defaultValue, defaultText);
  VekUnicodeString text;
  HRESULT hr = VekQoResources::BuildResource(catalog, key, text, VekUnicodeString(defaultText));
  // Text equal to the default's is not parsed back, because "%g" keeps six significant digits: a
  // default of 0.1234567 becomes "0.123457", and parsing that would lose the last digit.
  if ((hr == S_OK || hr == S_FALSE) && text.Std() != defaultText.Std()) {
    T read = defaultValue;
    if (SUCCEEDED(VekQoResources::ConvertToNum(VekString(text.Std()), read))) result = read;
  }
  if (forceC) VekQoResources::RestoreLocalSettingsAfterConvertion(saved);
  return result;
}

// Being a non-template, this overload wins for text lists. Empty pieces are kept: "a;;b" split at
// ';' gives "a", "" and "b".
bool Read(const std::string& piece, VekListValVekUnicodeString& parts) {
  parts.Append(VekUnicodeString(piece));
  return true;
}

template <class List>
bool Read(const std::string& piece, List& values) {
  // decltype does not evaluate values[1]; it only yields the element type, so an empty list is
  // fine here.
  typename std::remove_reference_t<decltype(values[1])> value{};
  if (FAILED(VekQoResources::ConvertToNum(VekString(piece), value))) return false;
  values.Append(value);
  return true;
}

// Appends to `out` without clearing it, and pieces read before a failure stay in it.
template <class List>
HRESULT SplitInto(const VekUnicodeString& text, List& out, char separator) {
  // Bytes, not code points: the separator is an 8-bit character and the
  // pieces are cut from the 8-bit text.
  const std::string& s = text.Std();
  const std::size_t n = s.size();
  if (n == 0) return E_INVALIDARG;
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (s[i] != separator) continue;
    if (!Read(s.substr(start, i - start), out)) break;
    start = i + 1;
  }
  // Reads the piece after the last separator, or the whole text if there is none. After a break,
  // `start` still points at the piece that failed, and this read decides the result.
  return Read(s.substr(start), out) ? S_OK : E_FAIL;
}

}  // namespace

VekUnicodeString VekQoResources::BuildMessage(const VekString& catalog, const VekString& key,
                                              const VekUnicodeString& defaultText, VekString*) {
  // The platform takes no extra text; the message has no parameters.
  return VekMsgCatalog::BuildMessage(catalog, key, nullptr, 0, defaultText);
}

HRESULT VekQoResources::BuildResource(const VekString& catalog, const VekString& key, VekUnicodeString& value,
                                      const VekUnicodeString& defaultValue) {
  // Null names leave `value` untouched. Otherwise it is always set: S_OK means the catalog
  // answered, S_FALSE that the default was used.
  if (catalog.IsNull() || key.IsNull()) return E_INVALIDARG;
  VekString answer;
  if (VekRscCatalog::BuildResource(catalog, key, answer, nullptr, 0, VekString(defaultValue.Std()))) {
    value = VekUnicodeString(answer);
    return S_OK;
  }
  value = defaultValue;
  return S_FALSE;
}

int VekQoResources::BuildResource(const VekString& catalog, const VekString& key, int defaultValue,
                                  unsigned char forceC) {
  return NumberResource(catalog, key, defaultValue, forceC);
}

double VekQoResources::BuildResource(const VekString& catalog, const VekString& key, double defaultValue,
                                     unsigned char forceC) {
  return NumberResource(catalog, key, defaultValue, forceC);
}

float VekQoResources::BuildResource(const VekString& catalog, const VekString& key, float defaultValue,
                                    unsigned char forceC) {
  return static_cast<float>(BuildResource(catalog, key, static_cast<double>(defaultValue), forceC));
}

HRESULT VekQoResources::BuildFromNum(const int& value, VekString& text) {
  text = VekString(VekUnicodeString().BuildFromNum(value, "%d").Std());
  return S_OK;
}

HRESULT VekQoResources::BuildFromNum(const double& value, VekString& text) {
  text = VekString(VekUnicodeString().BuildFromNum(value, "%g").Std());
  return S_OK;
}

HRESULT VekQoResources::ConvertToNum(const VekString& text, int& value) {
  return VekUnicodeString(text).ConvertToNum(&value, "%d") ? S_OK : E_FAIL;
}

HRESULT VekQoResources::ConvertToNum(const VekString& text, double& value) {
  return VekUnicodeString(text).ConvertToNum(&value, "%le") ? S_OK : E_FAIL;
}

char* VekQoResources::ForceLocalSettingsForConversion() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  char* saved = nullptr;
  if (current && *current) {
    const std::size_t size = std::strlen(current) + 1;
    // Copied because the next setlocale call may overwrite the string that the first one returned.
    saved = static_cast<char*>(std::malloc(size));
    if (saved) std::memcpy(saved, current, size);
  }
  std::setlocale(LC_ALL, "C");
  return saved;
}

// Ends a ForceLocalSettingsForConversion call and frees the string it returned, so `saved` must
// not be used again.
void VekQoResources::RestoreLocalSettingsAfterConvertion(char* saved) {
  if (!saved) return;
  std::setlocale(LC_ALL, saved);
  std::free(saved);
}

HRESULT VekQoResources::Split(const VekUnicodeString& text, VekListValVekUnicodeString& parts, char separator) {
  return SplitInto(text, parts, separator);
}

HRESULT VekQoResources::Split(const VekUnicodeString& text, VekRawColldouble& values, char separator) {
  if (text.IsNull()) return E_INVALIDARG;
  // "%le" expects the locale's decimal separator; under "C" that is a point, whatever the user's
  // language. The int overload needs no switch, as "%d" reads no decimals.
  char* saved = ForceLocalSettingsForConversion();
  HRESULT hr = SplitInto(text, values, separator);
  RestoreLocalSettingsAfterConvertion(saved);
  return hr;
}

HRESULT VekQoResources::Split(const VekUnicodeString& text, VekRawCollint& values, char separator) {
  return SplitInto(text, values, separator);
}
