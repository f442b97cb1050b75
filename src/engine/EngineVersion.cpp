// Engine library anchor: keeps the target non-empty until its first module lands.
namespace zt::engine {
int EngineVersion() { return 1; }
}  // namespace zt::engine
