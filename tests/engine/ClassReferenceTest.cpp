/*
 * Builds the class reference as one Markdown text and looks in it for sample headings, field rows
 * and operations.
 */
#include <gtest/gtest.h>

#include "engine/ClassReference.h"

namespace rpg::test {

TEST(ClassReferenceTest, ListsEveryClassWithItsFieldTypesAndOperations) {
    std::string reference = ClassReference();
    // Each piece is sought on its own, so the order of classes and fields may change freely, but
    // the wording of a row may not.
    for (const char* expected :
         {"## PhysicsBody\n", "| `bodyType` | body type |", "| `freezeRotation` | bool |",
          "## Recorder\n", "| `other` | reference to an object |",
          "| `peer` | reference to Recorder |", "| `numbers` | list of int |",
          "| `onStart` | hook |", "`Ping()`", "`SetNumber(int)`",
          "| `scene` | string, scene name, required |",
          "| `bgm` | list of reference to AudioSource, the music list |",
          "`PlaySFX(int, index into the sound effect list)`"})
        EXPECT_NE(reference.find(expected), std::string::npos) << expected;
}

}  // namespace rpg::test
