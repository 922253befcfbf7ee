#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace rpg {

// Records that stay put for their life, made in chunks that double in size, so that a scene's
// hundreds of bodies or areas cost a few allocations and sit side by side. A freed slot is reset
// and handed out again before a new one, the latest freed first.
// Slots are made when first handed out, not with their chunk.
template <class T>
class RecordPool {
  public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool() {
        ForEach([](T& slot) { std::destroy_at(&slot); });
    }

    T& Take() {
        if (!free.empty()) {
            T* slot = free.back();
            free.pop_back();
            return *slot;
        }
        if (next == limit) Grow();
        return *std::construct_at(next++);
    }
    void Give(T& slot) {
        std::destroy_at(&slot);
        std::construct_at(&slot);
        free.push_back(&slot);
    }
    // Every slot handed out so far, free or not, in the order they were first made.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (size_t i = 0; i < chunks.size(); ++i) {
            T* end = i + 1 == chunks.size() ? next : chunks[i].get() + ChunkSize(i);
            for (T* slot = chunks[i].get(); slot != end; ++slot)
                visit(*slot);
        }
    }

  private:
    // Out of line, so that taking a slot inlines into its callers.
    [[gnu::noinline]] void Grow() {
        size_t size = ChunkSize(chunks.size());
        std::unique_ptr<T, Unmade> chunk(std::allocator<T>().allocate(size), Unmade{size});
        chunks.push_back(std::move(chunk));
        next = chunks.back().get();
        limit = next + size;
    }
    static size_t ChunkSize(size_t index) { return size_t(16) << std::min<size_t>(index, 12); }

    // Gives a chunk's memory back; its slots are taken down before.
    struct Unmade {
        size_t size;
        void operator()(T* chunk) const { std::allocator<T>().deallocate(chunk, size); }
    };

    std::vector<std::unique_ptr<T, Unmade>> chunks;
    T* next = nullptr;   // the first slot of the last chunk not yet made
    T* limit = nullptr;  // the end of the last chunk
    std::vector<T*> free;
};

}  // namespace rpg
