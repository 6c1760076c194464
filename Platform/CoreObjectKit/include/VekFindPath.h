#pragma once
// Finding a file in a ";"-separated list of directories. Path texts may use
// "\" or "/" as separator; the answers are built with "/".

// The full path of `fileName` in the first directory of `directories`, in list
// order, that holds a regular file of that name; null when none does, for an
// empty name or list, and for a name with a ".." part (a name never climbs out
// of the directory it is looked up in). Empty entries of the list are skipped.
// The answer belongs to the platform and stays valid for the process.
const char* VekFindPath(const char* fileName, const char* directories);
