#pragma once

#include <memory>
#include <vector>

#include "platform/Object.h"
#include "platform/Sequence.h"

namespace rpg {

class Component;
class SceneObject;

// One running sequence tree: the outermost step list and everything it awaits.
struct SequenceRecord {
    Ref<Component> owner;
    Sequence::Handle root;
    bool running = false;    // inside a resume: destroying the frames must wait
    bool cancelled = false;  // its object went away or was deactivated
    bool failed = false;     // a step threw; the sequence ends
};

// Resumes suspended sequences at their points of the frame and ends them with their objects.
class SequenceScheduler {
  public:
    ~SequenceScheduler();

    void Start(Component& owner, Sequence sequence);
    // Step 4 of the frame: waits for seconds, for the next frame or for a condition.
    void ResumeFrame(uint64_t frame, double now);
    // Step 7: sequences waiting for the end of the frame.
    void ResumeEndOfFrame(uint64_t frame);
    // Ends every sequence of the object's components (it was deactivated or destroyed).
    void StopAll(const SceneObject& object);
    void StopAll(const Component& component);
    void StopEverything();
    size_t Count() const;

  private:
    void Resume(SequenceRecord& record);
    void Settle(SequenceRecord& record);
    void Compact();
    static Sequence::Handle Leaf(Sequence::Handle root);

    std::vector<std::unique_ptr<SequenceRecord>> records;
    int depth = 0;  // nested resumes (a sequence starting another)
};

}  // namespace rpg
