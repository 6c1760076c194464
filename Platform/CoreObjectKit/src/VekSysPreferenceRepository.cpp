/*
 * Holds named sets of settings, each key mapped to a list of integers or to one string, and keeps
 * them in text files under the directory named by VEK_SETTINGS_DIR. GetPreferenceRepository
 * creates a repository on the first request, loads its file at that moment and shares the object
 * from then on. Reads and writes touch only memory; SaveRepository puts the values on disk in the
 * line format that LoadText parses. Injected failures make these calls report an error without
 * doing their work.
 */
#include "VekSysPreferenceRepository.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "VekBoundedFile.h"
#include "VekCheck.h"
#include "VekEnv.h"
#include "VekPathList.h"

namespace {

// Begins with "#", so LoadText passes over it as a comment.
const char kHeader[] = "# VekSysPreferenceRepository 1";

std::map<std::string, std::unique_ptr<VekSysPreferenceRepository>>& Repositories() {
  static std::map<std::string, std::unique_ptr<VekSysPreferenceRepository>> repositories;
  return repositories;
}

// Strings are written on one line: backslash, and bytes below 0x20, as escapes.
std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      // Room for the backslash, the x, two hex digits and the terminator. Bytes from 0x80 up are
      // not escaped, so UTF-8 text stays as it is.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Reverses Escape. On false, `out` holds a partial result that the caller must drop.
bool Unescape(const std::string& s, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out.push_back(s[i]);
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\': out.push_back('\\'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 'x': {
        // i stands on the x, so index i + 2 must exist: in the four characters \x41, i is 1 and
        // the last digit is at 3.
        if (i + 2 >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(s[i + 2])))
          return false;
        out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// A settings file is small; anything larger is not one of ours.
const std::size_t kMaxFileBytes = 1 << 20;
const std::size_t kMaxLineBytes = 64 << 10;

bool ParseInt(const std::string& text, int& value) {
  if (text.empty()) return false;
  // strtol reports overflow only through errno and does not reset it on success. The INT_MIN and
  // INT_MAX tests matter where long is wider than int.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

VekSysPreferenceRepository* VekSysPreferenceRepository::GetPreferenceRepository(const VekString& name) {
  const char* dir = VekGetEnv("VEK_SETTINGS_DIR");
  // The name becomes part of a file name, so only a plain one is accepted. The variable must be
  // set even to reach a repository that already exists.
  if (!dir || !*dir || !vekpath::IsPlainName(name.Std())) return nullptr;
  auto& repos = Repositories();
  auto it = repos.find(name.Std());
  // A known repository keeps the directory it was created with, even if the variable has changed
  // since.
  if (it != repos.end()) return it->second.get();
  std::unique_ptr<VekSysPreferenceRepository> repo(new (std::nothrow) VekSysPreferenceRepository(name, dir));
  if (!repo) return nullptr;
  repo->Load();
  VekSysPreferenceRepository* result = repo.get();
  repos[name.Std()] = std::move(repo);
  return result;
}

VekSysPreferenceRepository::VekSysPreferenceRepository(const VekString& name, const std::string& dir)
    : _name(name), _dir(vekpath::Normalize(dir)), _path(vekpath::Join(dir, name.Std() + ".vekprefs")) {}

void VekSysPreferenceRepository::Load() {
  std::string text;
  // When nothing can be read the values stay as they are, which for a new repository means none.
  if (vekfile::ReadBounded(_path, kMaxFileBytes, "preference file", text)) LoadText(text);
}

HRESULT VekSysPreferenceRepository::LoadText(const std::string& text) {
  // Parsed into a local map and moved into place at the end, so a refused text leaves the current
  // values untouched.
  std::map<std::string, Value> values;
  std::istringstream in(text);
  std::string line;
  // Lines that do not parse are skipped: a damaged file loses only those values.
  // A line beyond the bound refuses the file as a whole.
  while (std::getline(in, line)) {
    if (line.size() > kMaxLineBytes) {
      VEK_CHECK_FAILED("preference line is at most 64 KiB");
      return E_FAIL;
    }
    // Strips the CR of a CRLF line ending. Escape writes a CR inside a value as \r, so no stored
    // text is cut here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t sp1 = line.find(' ');
    if (sp1 == std::string::npos) continue;
    std::string kind = line.substr(0, sp1);
    std::size_t sp2 = line.find(' ', sp1 + 1);
    // A line cut off after its key has lost its value: it must not replace a complete one.
    if (sp2 == std::string::npos) continue;
    std::string key = line.substr(sp1 + 1, sp2 - sp1 - 1);
    // May be empty: "string k " with its trailing space is a complete line that stores an empty
    // text.
    std::string rest = line.substr(sp2 + 1);
    if (!vekpath::IsPlainName(key)) continue;
    Value v;
    if (kind == "int") {
      std::istringstream words(rest);
      std::string word;
      bool ok = true;
      while (ok && words >> word) {
        int n = 0;
        ok = ParseInt(word, n);
        // A bad word is pushed as 0, but it also ends the loop and the line is dropped: "int k 1 x
        // 3" stores nothing rather than a shortened list.
        v.ints.push_back(n);
      }
      if (!ok || v.ints.empty()) continue;
    } else if (kind == "string") {
      v.isString = true;
      if (!Unescape(rest, v.text)) continue;
    } else {
      continue;
    }
    // For a repeated key the last valid line wins.
    values[key] = std::move(v);
  }
  _values = std::move(values);
  return S_OK;
}

bool VekSysPreferenceRepository::Fails(const VekString& key, int operation) const {
  auto it = _failures.find(key.Std());
  return it != _failures.end() && (it->second & operation);
}

void VekSysPreferenceRepository::InjectFailure(const VekString& key, int operations) {
  // A new mask replaces the old one instead of adding to it; zero lifts the injection.
  if (operations)
    _failures[key.Std()] = operations;
  else
    _failures.erase(key.Std());
}

// Returns how many integers were copied: with 3 stored, room for 2 gives 2, and room for 5 gives 3
// and leaves the last two slots alone. A string under the key counts as absent.
int VekSysPreferenceRepository::ReadSetting(const VekString& key, int* values, int count) {
  if (!values || count < 1 || Fails(key, FailRead)) return 0;
  auto it = _values.find(key.Std());
  if (it == _values.end() || it->second.isString) return 0;
  const std::vector<int>& stored = it->second.ints;
  int n = static_cast<int>(stored.size()) < count ? static_cast<int>(stored.size()) : count;
  for (int i = 0; i < n; ++i) values[i] = stored[i];
  return n;
}

int VekSysPreferenceRepository::ReadSetting(const VekString& key, VekUnicodeString& value) {
  if (Fails(key, FailRead)) return 0;
  auto it = _values.find(key.Std());
  if (it == _values.end() || !it->second.isString) return 0;
  value = VekUnicodeString(it->second.text);
  return 1;
}

int VekSysPreferenceRepository::WriteSetting(const VekString& key, const int* values, int count) {
  if (!values || count < 1 || !vekpath::IsPlainName(key.Std()) || Fails(key, FailWrite)) return 0;
  Value v;
  v.ints.assign(values, values + count);
  // Replaces the whole value including its type, so a string under this key becomes an integer
  // list.
  _values[key.Std()] = std::move(v);
  return 1;
}

int VekSysPreferenceRepository::WriteSetting(const VekString& key, const VekUnicodeString& value) {
  if (!vekpath::IsPlainName(key.Std()) || Fails(key, FailWrite)) return 0;
  Value v;
  v.isString = true;
  v.text = value.Std();
  _values[key.Std()] = std::move(v);
  return 1;
}

HRESULT VekSysPreferenceRepository::SaveRepository(const char* fileName) {
  if (_failSave) return E_FAIL;
  std::string path = _path;
  // A given name saves to another file in the same directory; _path is not changed, so the next
  // save without a name goes to the repository's own file.
  if (fileName && *fileName) {
    if (!vekpath::IsPlainName(fileName)) return E_FAIL;
    path = vekpath::Join(_dir, fileName);
  }
  std::error_code ec;
  // The error is not examined here: if the directory is still missing, opening the temporary file
  // fails below.
  std::filesystem::create_directories(_dir, ec);
  // Written beside the file and moved over it, so that a failed save leaves the old file whole.
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return E_FAIL;
    out << kHeader << "\n";
    for (const auto& [key, v] : _values) {
      if (v.isString) {
        out << "string " << key << " " << Escape(v.text) << "\n";
      } else {
        out << "int " << key;
        for (int n : v.ints) out << " " << n;
        out << "\n";
      }
    }
    // Buffered data may fail only when it is written out, so the stream is flushed before it is
    // tested.
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return E_FAIL;
    }
  }
  // The block above has closed the stream by now; some platforms refuse to rename an open file.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return E_FAIL;
  }
  ++_saveCount;
  return S_OK;
}
