#pragma once

// The on-disk form of the preference store, shared with the bare baseline of its benchmark.
namespace rpg::SqlitePrefs {

// One row per key; ANY in a STRICT table keeps each value's type (INTEGER, REAL, TEXT) as bound.
inline constexpr char tableSql[] =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) "
    "STRICT, WITHOUT ROWID";
// WAL: a crash leaves the last committed transaction whole. FULL: WAL is synced at every
// commit, so a committed frame also survives a power cut (NORMAL could lose the last ones).
// A checkpoint every 64 pages and a size limit keep the WAL near 256 KB, so that it never
// fills a small disk (the defaults let it grow to 4 MB and stay there).
inline constexpr char connectionSql[] =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = 64; "
    "PRAGMA journal_size_limit = 262144";
inline constexpr char writeSql[] = "REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

}  // namespace rpg::SqlitePrefs
