// Saving and loading one slot of a game the size of the sample game (four party members with
// skills, bags of twenty places, the story's markers) through the store, against writing and
// reading the same keys with bare prepared statements in one transaction on the same kind of
// table. The "ratio" counter is ours over the bare one; the target is at most 1.3.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Interleaved.h"
#include "Scripts/battle/Skill.h"
#include "Scripts/menus/Shop.h"
#include "Scripts/save/SaveSlot.h"
#include "Scripts/state/GameManager.h"
#include "Scripts/story/ChestManager.h"
#include "Scripts/story/EventManager.h"
#include "Scripts/story/QuestManager.h"
#include "Scripts/world/PlayerController.h"
#include "engine/Engine.h"
#include "engine/LogSink.h"
#include "engine/PreferenceStore.h"
#include "engine/SqlitePreferenceStore.h"

namespace rpg {

namespace {

namespace fs = std::filesystem;

constexpr int slot = 1;
constexpr int bagPlaces = 20;

// Log lines of the saves and loads ("Game saved to slot 1") would only slow the runs.
class Quiet : public LogSink {
  public:
    Quiet() : previous(CurrentLogSink()) { SetLogSink(this); }
    ~Quiet() override { SetLogSink(previous); }
    void Write(const LogLine&) override {}

  private:
    LogSink* previous;
};

// A content folder with an empty scene, and the preference files, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() : root(fs::temp_directory_path() / ("rpg-save-bench-" + std::to_string(getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "Harbour.json") << R"({"objects": []})";
    }
    ~BenchFolder() { fs::remove_all(root); }
    std::string Path(const std::string& name) const { return (root / name).string(); }

  private:
    fs::path root;
};

// The engine over a store file and the game state, the player and the story managers.
class World {
  public:
    explicit World(const BenchFolder& folder) {
        EngineSettings settings;
        settings.contentDir = folder.Path("");
        settings.prefs = OpenSqlitePreferenceStore(folder.Path("store.db"));
        engine = std::make_unique<Engine>(std::move(settings));
        engine->LoadScene("Harbour");
        SceneObject* state = engine->CreateObject("Game");
        game = state->AddComponent<GameManager>();
        engine->CreateObject("Shop")->AddComponent<Shop>();
        SceneObject* skills = engine->CreateObject("Skills");
        for (const char* name : {"Slash", "Rally", "Fireball", "Heal", "Aqua", "Cure", "Quake"}) {
            Skill* skill = engine->CreateObject(name, skills)->AddComponent<Skill>();
            skill->skill.skillName = name;
            catalogue.push_back(skill);
        }
        for (const char* name : {"Mira", "Tobin", "Sela", "Garrick"}) {
            auto* member = engine->CreateObject(name, state)->AddComponent<CharacterStatus>();
            member->characterName = name;
            member->skills = {catalogue[0], catalogue[3], catalogue[6]};
            game->characterStatus.push_back(member);
        }
        game->itemsHeld.assign(bagPlaces, "Potion");
        game->numberOfItems.assign(bagPlaces, 3);
        game->equipItemsHeld.assign(bagPlaces, "Bronze Sword");
        game->numberOfEquipItems.assign(bagPlaces, 1);
        engine->CreateObject("Player")->AddComponent<PlayerController>();
        SceneObject* story = engine->CreateObject("Story");
        story->AddComponent<EventManager>()->events = {"", "Elder Asked For Help", "Lantern Lit"};
        story->AddComponent<QuestManager>()->quests = {"", "Relight the Lantern", "Lost Net"};
        story->AddComponent<ChestManager>()->chests = {"", "a", "b", "c", "d", "e", "f", "g", "h"};
        engine->RunFrame(1.0 / 60.0);
    }

    bool Save() {
        ++game->currentGold;  // every save writes a new slot
        std::string failure;
        return SaveSlot::Write(slot, failure);
    }
    void Load() { SaveSlot::Read(slot); }

    std::unique_ptr<Engine> engine;
    GameManager* game = nullptr;
    std::vector<Ref<Skill>> catalogue;
};

using Stored = std::variant<sqlite3_int64, double, std::string>;
struct Row {
    std::string key;
    Stored value;
};

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

bool Step(sqlite3_stmt* statement, int expected = SQLITE_DONE) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == expected;
}

// The same table and settings as the store, written and read with bare statements.
class BareStore {
  public:
    explicit BareStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, SqlitePrefs::connectionSql, nullptr, nullptr, nullptr);
        sqlite3_exec(db, SqlitePrefs::tableSql, nullptr, nullptr, nullptr);
        begin = Prepare(db, "BEGIN IMMEDIATE");
        commit = Prepare(db, "COMMIT");
        write = Prepare(db, SqlitePrefs::writeSql);
        read = Prepare(db, "SELECT value FROM prefs WHERE key = ?1");
    }
    ~BareStore() {
        for (sqlite3_stmt* statement : {begin, commit, write, read})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    // The rows a save of the world wrote, read back from its file.
    static std::vector<Row> RowsOf(const std::string& path) {
        sqlite3* source = nullptr;
        sqlite3_open(path.c_str(), &source);
        sqlite3_stmt* all = Prepare(source, "SELECT key, value FROM prefs");
        std::vector<Row> rows;
        while (sqlite3_step(all) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            switch (sqlite3_column_type(all, 1)) {
                case SQLITE_INTEGER: rows.push_back({key, sqlite3_column_int64(all, 1)}); break;
                case SQLITE_FLOAT: rows.push_back({key, sqlite3_column_double(all, 1)}); break;
                default:
                    rows.push_back({key, reinterpret_cast<const char*>(sqlite3_column_text(all, 1))});
            }
        }
        sqlite3_finalize(all);
        sqlite3_close(source);
        return rows;
    }

    bool Save(const std::vector<Row>& rows) {
        bool ok = Step(begin);
        for (const Row& row : rows) {
            sqlite3_bind_text(write, 1, row.key.data(), int(row.key.size()), SQLITE_STATIC);
            if (const auto* number = std::get_if<sqlite3_int64>(&row.value))
                sqlite3_bind_int64(write, 2, *number);
            else if (const auto* amount = std::get_if<double>(&row.value))
                sqlite3_bind_double(write, 2, *amount);
            else {
                const std::string& text = std::get<std::string>(row.value);
                sqlite3_bind_text(write, 2, text.data(), int(text.size()), SQLITE_STATIC);
            }
            ok &= Step(write);
        }
        return Step(commit) && ok;
    }

    // Reads every key into a value of its type, as a load uses them.
    bool Load(const std::vector<Row>& rows, std::vector<Row>& into) {
        bool ok = Step(begin);
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& key = rows[i].key;
            sqlite3_bind_text(read, 1, key.data(), int(key.size()), SQLITE_STATIC);
            ok &= sqlite3_step(read) == SQLITE_ROW;
            switch (sqlite3_column_type(read, 0)) {
                case SQLITE_INTEGER: into[i].value = sqlite3_column_int64(read, 0); break;
                case SQLITE_FLOAT: into[i].value = sqlite3_column_double(read, 0); break;
                default:
                    into[i].value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
            }
            sqlite3_reset(read);
        }
        return Step(commit) && ok;
    }

  private:
    sqlite3* db = nullptr;
    sqlite3_stmt *begin = nullptr, *commit = nullptr, *write = nullptr, *read = nullptr;
};

// Saves the world once and gives the rows that save wrote.
std::vector<Row> FirstSave(World& world, const BenchFolder& folder) {
    world.Save();
    return BareStore::RowsOf(folder.Path("store.db"));
}

// The world saved once, the rows that save wrote, and the bare store with its own file.
struct Setup {
    Quiet quiet;
    BenchFolder folder;
    World world{folder};
    std::vector<Row> rows = FirstSave(world, folder);
    BareStore bare{folder.Path("bare.db")};
};

void SaveSlot(benchmark::State& state) {
    Setup setup;
    bool ok = true;
    bench::Interleaved(state, [&] { ok &= setup.world.Save(); },
                       [&] { ok &= setup.bare.Save(setup.rows); });
    state.counters["keys"] = double(setup.rows.size());
    if (!ok) state.SkipWithError("a save failed");
}

void LoadSlot(benchmark::State& state) {
    Setup setup;
    bool ok = setup.bare.Save(setup.rows);
    std::vector<Row> read = setup.rows;
    bench::Interleaved(state, [&] { setup.world.Load(); },
                       [&] { ok &= setup.bare.Load(setup.rows, read); });
    state.counters["keys"] = double(setup.rows.size());
    if (!ok) state.SkipWithError("a bare load failed");
}

BENCHMARK(SaveSlot)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadSlot)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace rpg

BENCHMARK_MAIN();
