#pragma once

#include <functional>
#include <string>

// The persistent key-value store. Reads come from memory; every write of a frame is committed
// to disk together at the end of the frame, and Flush commits at once.
namespace rpg::Prefs {

void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
// The stored value, or `fallback` when the key is missing or holds another type.
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);
std::string GetString(const std::string& key, const std::string& fallback = "");
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Deletes every key that starts with `prefix` (all of one kind of record); returns how many.
int DeleteKeysStartingWith(const std::string& prefix);
void DeleteAll();
void Flush();
// Runs `writes` and commits what they wrote at once, with any other writes still pending, in one
// transaction: all of it reaches the disk or none does. When that fails, what `writes` wrote is
// undone in memory too, so the store reads as before, and `failure` says why.
bool WriteTogether(const std::function<void()>& writes, std::string& failure);

}  // namespace rpg::Prefs
