/*
 * Keeps the one journal that both recording components append to, and registers the two with the
 * engine. Names bound here reach the members through reflection.
 */
#include "tests/support/Recorder.h"

namespace rpg::test {

// The vector is made on first use and outlives every engine, so entries stay until a caller clears
// them.
std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Describe(ClassBuilder<Recorder>& c) {
    c.Field("label", &Recorder::label)
        .Field("number", &Recorder::number)
        .Field("amount", &Recorder::amount)
        .Field("text", &Recorder::text)
        .Field("flag", &Recorder::flag)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("numbers", &Recorder::numbers)
        .Field("onStart", &Recorder::onStart);
    // Apart from Ping, these operations change a field and leave no journal line.
    c.Operation("Ping", &Recorder::Ping)
        .Operation("SetNumber", &Recorder::SetNumber)
        .Operation("SetAmount", &Recorder::SetAmount)
        .Operation("SetText", &Recorder::SetText)
        .Operation("SetFlag", &Recorder::SetFlag)
        .Operation("SetOther", &Recorder::SetOther);
}

}  // namespace rpg::test

namespace rpg {
using test::Quiet;
using test::Recorder;
RPG_COMPONENT(Recorder);
RPG_COMPONENT(Quiet);
}  // namespace rpg
