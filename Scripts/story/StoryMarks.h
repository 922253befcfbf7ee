#pragma once

namespace rpg::StoryMarks {

// The story since the last save forgotten in memory, at a game over or a quit to the title:
// every completed event, opened chest and completed quest (started quests stay started).
// Stored saves are not touched.
void Forget();

}  // namespace rpg::StoryMarks
