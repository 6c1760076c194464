/*
 * Cleans up paths, splits directory lists and searches them for files. Both lookups at the end
 * turn a list into normalised directories and take the first regular file that FindIn meets, so
 * the order of the list decides; they differ in where the list comes from and how the answer is
 * handed back.
 */
#include "VekPathList.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "VekEnv.h"
#include "VekFindPath.h"
#include "VekGetFilePathFromOfficialVariable.h"

namespace vekpath {

std::string Normalize(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // Converted before the test for repeats, so mixed runs collapse as well.
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out.push_back(c);
  }
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string Join(const std::string& dir, const std::string& name) {
  std::string d = Normalize(dir), n = Normalize(name);
  if (d.empty()) return n;
  if (n.empty()) return d;
  // A leading separator is dropped, so "/a" and "/b" join to "/a/b".
  if (n.front() == '/') n.erase(0, 1);
  return d.back() == '/' ? d + n : d + "/" + n;
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = list.find(';', start);
    std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!entry.empty()) out.push_back(Normalize(entry));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string FindIn(const std::vector<std::string>& dirs, const std::string& name) {
  for (const std::string& dir : dirs) {
    std::string candidate = Join(dir, name);
    // With an error_code the test does not throw; a missing or unreadable directory is just no
    // match.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::string();
}

bool ClimbsOut(const std::string& name) {
  const std::string n = Normalize(name);
  std::size_t start = 0;
  for (;;) {
    std::size_t end = n.find('/', start);
    // Whole parts are compared: "a/../b" is caught, "a..b" is not.
    if (n.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  // isalnum is undefined for negative values, hence unsigned char.
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

}  // namespace vekpath

HRESULT VekGetFilePathFromOfficialVariable(const char* variable, const char* fileName, VekString& path) {
  // Cleared first, so a failure leaves no earlier path behind.
  path = VekString();
  const char* value = VekGetEnv(variable);
  if (!value || !fileName || !*fileName) return E_FAIL;
  std::string found = vekpath::FindIn(vekpath::SplitList(value), fileName);
  if (found.empty()) return E_FAIL;
  path = VekString(found);
  return S_OK;
}

const char* VekFindPath(const char* fileName, const char* directories) {
  if (!fileName || !*fileName || !directories || vekpath::ClimbsOut(fileName)) return nullptr;
  std::string found = vekpath::FindIn(vekpath::SplitList(directories), fileName);
  if (found.empty()) return nullptr;
  // One copy per path found, kept for the process: the answers are the platform's.
  static std::set<std::string> answers;
  // Set nodes stay put when others are inserted, so pointers returned earlier remain valid, and a
  // path found again yields the same pointer.
  return answers.insert(std::move(found)).first->c_str();
}
