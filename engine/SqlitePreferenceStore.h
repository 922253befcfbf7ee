#pragma once

// The on-disk form of the preference store, shared with the bare baseline of its benchmark.
namespace rpg::SqlitePrefs {

// One row per key; ANY in a STRICT table keeps each value's type (INTEGER, REAL, TEXT) as bound.
inline constexpr char tableSql[] =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
    "STRICT, WITHOUT ROWID";
// WAL: a crash leaves the last committed transaction whole. FULL: WAL is synced at every
// commit, so a committed frame also survives a power cut (NORMAL could lose the last ones).
inline constexpr char connectionSql[] = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL";
inline constexpr char writeSql[] = "REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

}  // namespace rpg::SqlitePrefs
