#pragma once
// Texts of the platform's message and resource catalogs turned into values,
// and numbers into texts and back. Numbers are written with "%d" and "%g" and
// read with "%d" and "%le"; reading resources and lists of doubles can switch
// the process locale to "C" for the time of the conversion, so that a decimal
// point reads the same whatever the user's locale. Static operations only.
#include "VekHResult.h"
#include "VekListValVekUnicodeString.h"
#include "VekRawColldouble.h"
#include "VekRawCollint.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekQoResources {
public:
  // The key's message; the default text when the catalog or the key is missing.
  static VekUnicodeString BuildMessage(const VekString& catalog, const VekString& key,
                                       const VekUnicodeString& defaultText, VekString* extra);
  // S_OK with the resource text; S_FALSE with the default when the key is
  // missing; E_INVALIDARG (value untouched) for an empty catalog name or key.
  static HRESULT BuildResource(const VekString& catalog, const VekString& key, VekUnicodeString& value,
                               const VekUnicodeString& defaultValue);
  // The number the resource text reads as, else the default. A text equal to
  // the default's own text is not read. forceC: read in the "C" locale.
  static int BuildResource(const VekString& catalog, const VekString& key, int defaultValue, unsigned char forceC);
  static double BuildResource(const VekString& catalog, const VekString& key, double defaultValue,
                              unsigned char forceC);
  static float BuildResource(const VekString& catalog, const VekString& key, float defaultValue,
                             unsigned char forceC);

  // "%d" / "%g"; S_OK (E_FAIL, text unchanged, when formatting fails).
  static HRESULT BuildFromNum(const int& value, VekString& text);
  static HRESULT BuildFromNum(const double& value, VekString& text);
  // "%d" / "%le"; S_OK, or E_FAIL (value unchanged) for a text that is not a number.
  static HRESULT ConvertToNum(const VekString& text, int& value);
  static HRESULT ConvertToNum(const VekString& text, double& value);

  // Saves the process locale (all categories; null when its text is empty)
  // and switches to "C"; hand the answer to RestoreLocalSettingsAfterConvertion.
  static char* ForceLocalSettingsForConversion();
  // Sets a saved locale back and frees it; nothing for null.
  static void RestoreLocalSettingsAfterConvertion(char* saved);

  // The pieces of `text` between the separators, appended to the list (which
  // is not emptied). E_INVALIDARG for an empty text. The number forms stop at
  // the first piece that does not read as a number and then read the rest of
  // the text as the last piece: E_FAIL when that does not read either.
  static HRESULT Split(const VekUnicodeString& text, VekListValVekUnicodeString& parts, char separator);
  static HRESULT Split(const VekUnicodeString& text, VekRawColldouble& values, char separator);
  static HRESULT Split(const VekUnicodeString& text, VekRawCollint& values, char separator);

private:
  VekQoResources() = delete;
};
