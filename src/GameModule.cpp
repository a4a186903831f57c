// The game's components register themselves where they are defined; this
// unit keeps the game library non-empty and is the place for start-up hooks
// that must run before the first scene loads.
namespace velloram_game {
void LinkGameModule() {}
}  // namespace velloram_game
