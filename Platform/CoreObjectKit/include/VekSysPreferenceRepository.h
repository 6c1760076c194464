#pragma once
// Named preference repositories: keys holding int arrays or strings, kept in
// memory and written to "<settings directory>/<name>.vekprefs" by
// SaveRepository. The settings directory is the value of the environment
// variable VEK_SETTINGS_DIR; without it there are no repositories. A repository
// is loaded from its file the first time it is asked for, and lives as long as
// the process. File format: see Platform/README.md.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "VekHResult.h"
#include "VekString.h"
#include "VekUnicodeString.h"

class VekSysPreferenceRepository {
public:
  // The repository of that name (not to be deleted); null when VEK_SETTINGS_DIR
  // is not set or empty, or the name is not a plain file name (letters, digits,
  // "_", "-", "."; not starting with ".").
  static VekSysPreferenceRepository* GetPreferenceRepository(const VekString& name);

  const VekString& GetName() const { return _name; }
  // The file the repository saves to.
  const std::string& GetFilePath() const { return _path; }

  // Reads up to `count` ints of an int key into `values`; answers how many were
  // read, 0 when the key holds no ints (or `values` is null, `count` < 1).
  int ReadSetting(const VekString& key, int* values, int count);
  // Reads a string key: 1 when read, 0 otherwise (value untouched).
  int ReadSetting(const VekString& key, VekUnicodeString& value);
  // Writes in memory: 1 on success; 0 for a key that is not a plain name, no
  // values, or an injected failure (nothing changed).
  int WriteSetting(const VekString& key, const int* values, int count);
  int WriteSetting(const VekString& key, const VekUnicodeString& value);

  // Writes every value to the repository's file, or, with a plain file name, to
  // that file of the settings directory (created when missing); the file is
  // replaced as a whole. S_OK, or E_FAIL when it could not be written.
  HRESULT SaveRepository(const char* fileName = nullptr);

  // Replaces the values by those of a file's content, as loading the file
  // does: lines that do not parse are skipped. E_FAIL, nothing changed, when
  // a line is longer than 64 KiB.
  HRESULT LoadText(const std::string& text);

  // For tests: make reads and/or writes of a key fail (0 clears), make saves fail.
  enum { FailRead = 1, FailWrite = 2 };
  void InjectFailure(const VekString& key, int operations);
  void InjectSaveFailure(int fail) { _failSave = fail != 0; }
  // Successful saves so far.
  int GetSaveCount() const { return _saveCount; }

  VekSysPreferenceRepository(const VekSysPreferenceRepository&) = delete;
  VekSysPreferenceRepository& operator=(const VekSysPreferenceRepository&) = delete;
  ~VekSysPreferenceRepository() = default;

private:
  VekSysPreferenceRepository(const VekString& name, const std::string& dir);
  void Load();
  struct Value {
    bool isString = false;
    std::vector<int> ints;
    std::string text;
  };
  bool Fails(const VekString& key, int operation) const;

  VekString _name;
  std::string _dir, _path;
  std::map<std::string, Value> _values;
  std::map<std::string, int> _failures;
  bool _failSave = false;
  int _saveCount = 0;
};
