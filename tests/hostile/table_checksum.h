// A checksum of every table of an embedded database, to show that a call
// changed no data and left no table behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace qomar::hostile {

// Table name -> a hash of its rows (every column's type and bytes, in rowid
// order), read on a connection of its own. Views are left out; a work table
// a call left behind shows as a name more.
using TableChecksums = std::map<std::string, uint64_t>;
TableChecksums table_checksums(const std::filesystem::path& database);

// "t_Item changed; tmpX added" for the tables that differ; empty when none do.
std::string checksum_difference(const TableChecksums& before, const TableChecksums& after);

}  // namespace qomar::hostile
