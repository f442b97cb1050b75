#pragma once
// The game's dialogue actions, registered with the director's runner: the say
// action, actors and box style, the level's camera shots, sounds, game events,
// the level guardian's entrance and the cinematic steps of the intro and
// outro. Arguments are the tree node's "args"; a bad one is logged with the
// tree and node and fails the action.

namespace zt::game {

class DialogueDirector;

void RegisterDialogueActions(DialogueDirector& director);

}  // namespace zt::game
