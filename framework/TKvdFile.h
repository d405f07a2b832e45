#pragma once
// The game's configuration format: brace-grouped "key = value" lines, used by every
// data file, theme, settings file, level and profile. Paths name an entry through its
// groups: "level::data::time" is key time in group data inside top-level group level.
// Names and keys compare without regard to case; duplicates are allowed and a lookup
// finds the first. All values are held as text (UTF-8).
#include <memory>
#include <string>
#include <vector>

class TKvdEntry;
class TKvdGroup;
using TKvdEntryPtr = std::shared_ptr<TKvdEntry>;
using TKvdGroupPtr = std::shared_ptr<TKvdGroup>;

// One key with its values by index. A string entry writes its values quoted, a number
// entry writes them bare. A number entry's values keep the text as read, leading blank
// included (" 1.5"); conversions skip it.
class TKvdEntry {
 public:
  static constexpr int STRING_ENTRY = 0;
  static constexpr int NUMBER_ENTRY = 1;

  std::string _id;
  std::vector<std::string> _value;
  int _type = STRING_ENTRY;

  // The entry's line text without indent: key = "a", "b"  or  key = 1, 0.5
  std::string toTxt() const;
  // Stores the value at the index, growing the array with "" where needed.
  void setValue(const std::string& value, int index);
  void createArray(int n);
};

// A named group of entries and subgroups, both in file or creation order.
class TKvdGroup {
 public:
  std::string _id;
  int _pos = 0;  // while parsing: index just past this group's closing brace
  std::vector<TKvdGroupPtr> _listaGrup;
  std::vector<TKvdEntryPtr> _listaWpisow;

  // The group's file text at the given indent (a group named "" writes only its body).
  std::string save(const std::string& indent) const;
  // Prints the group to standard output (developer dumps).
  void showGroup(const std::string& indent) const;
  TKvdGroupPtr getGroup(const std::string& name) const;
  TKvdEntryPtr getEntry(const std::string& key) const;
  void deleteString(const std::string& key);
  // An existing entry keeps its type; a new one becomes a string (number) entry.
  void setStringEntry(const std::string& key, const std::string& value, int index);
  void setFloatEntry(const std::string& key, const std::string& value, int index);
  TKvdEntryPtr _addEntry(const std::string& key, const std::string& value, int index);
};

// The document: a root group whose subgroups are the file's top-level groups.
class TKvdFile {
 public:
  TKvdFile();

  TKvdGroupPtr _grupa;  // root: "" when new, "MAINGROUP" once loaded; never in a path
  std::string _path;    // path last passed to Load
  std::string _txt;     // text last loaded

  // Reads a file and parses it; a missing file or unbalanced braces are reported and
  // leave an empty document.
  void Load(const std::string& path);
  // The parsing half of Load, for text already in memory; sourceName becomes _path.
  void loadFromText(const std::string& text, const std::string& sourceName);
  // Writes the document (its top-level groups) to the path, replacing the old file only
  // once the new one is completely written. False, reported, and the old file kept when
  // the file cannot be written.
  bool save(const std::string& path) const;

  // Values by path and index; a missing group or key gives "" and 0. The text of a
  // number value keeps the blank read before it (" 1.5"): read numbers with getFloat.
  std::string getString(const std::string& path, int index = 0) const;
  // Decimal reading of the value (leading blanks skipped, longest numeric prefix, 0 if
  // none). With dump, the entry's group is printed first.
  float getFloat(const std::string& path, int index = 0, bool dump = false) const;
  // The value when it starts with a number (the same reading as getFloat) that is
  // finite; false for a missing entry and for text such as "loud", "nan" or "1e999".
  bool getNumber(const std::string& path, double& out, int index = 0) const;
  // An integer field: the value's whole part when it lies within [lo, hi], else
  // `fallback`. An entry that is there but out of range or not a number is reported:
  // a real outside the integer range must never be converted.
  int getInt(const std::string& path, int lo, int hi, int fallback = 0, int index = 0) const;
  // The last index of a table's numbered records whose count `path` claims (records
  // first..count, or 0..count with first 0). A claim is believed only as far as the
  // table's group holds subgroups and `cap` allows; more is reported. -1 when none.
  int getLastRecord(const std::string& path, int first, int cap) const;
  // Stores text; a new entry becomes a string entry. Double quotes, line ends and "="
  // are removed from the value: the format cannot carry them.
  void setString(const std::string& path, const std::string& value, int index = 0);
  // Stores the real as nine significant digits (0.3 -> 0.300000012, 1 -> 1.00000000);
  // a new entry becomes a number entry.
  void setFloat(const std::string& path, float value, int index = 0);
  // Removes the entry; the groups on the way are created if missing.
  void removeString(const std::string& path);

  // The group holding the entry that the path parts name (every part but the last).
  TKvdGroupPtr getGroup(const std::vector<std::string>& parts) const;
  TKvdGroupPtr getGroupSet(const std::vector<std::string>& parts);
  TKvdEntryPtr getEntry(const std::string& path) const;

  void printAll() const;
  // The one place problems are reported: "Napotkano problem : " + message on stdout.
  static void errorMsg(const std::string& message);
  // Characters of code 32 or below removed at both ends, every "*" turned into "0".
  static std::string myTrim(const std::string& text);

  // The reader's steps: brace count (reports a mismatch), group bodies, entry lines.
  bool checkGroups(const std::string& text) const;
  TKvdGroupPtr readAll(const std::string& text, const std::string& name) const;
  TKvdEntryPtr readEntry(const std::string& line) const;
};
using TKvdFilePtr = std::shared_ptr<TKvdFile>;

// A document loaded from the path (empty, with the problem reported, when it fails).
TKvdFilePtr LoadKvdFile(const std::string& path);
// An empty document for writing.
TKvdFilePtr NewKvdFile();
