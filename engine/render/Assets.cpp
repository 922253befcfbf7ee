#include "platform/Assets.h"

#include "platform/Log.h"

namespace rpg {

namespace {

// Lookups from game code have no file to point at: their faults go to the log.
class LoggingContext final : public ValueContext {
  public:
    void Fault(const std::string& message) override {
        ValueContext::Fault(message);
        Log::Error(message);
    }
};

}  // namespace

const void* Assets::Find(std::string_view kind, const std::string& name) {
    LoggingContext context;
    return context.ResolveAsset(kind, name);
}

bool AssetFromValue(const Value& v, std::string_view kind, const void*& out,
                    ValueContext& context) {
    if (v.IsNull() || (v.GetKind() == Value::Kind::String && v.AsString().empty())) {
        out = nullptr;
        return true;
    }
    if (v.GetKind() != Value::Kind::String) {
        context.Fault("expected a " + std::string(kind) + " name, got " + v.Describe());
        return false;
    }
    out = context.ResolveAsset(kind, v.AsString());
    return out != nullptr;
}

}  // namespace rpg
