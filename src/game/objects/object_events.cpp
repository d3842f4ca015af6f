/*
 * Holds the storage of the listener lists that all level objects share.
 */
#include "game/objects/object_events.h"

engine::Event<const std::string&> ObjectEvents::OnAlert;
engine::Event<const std::string&, const std::string&> ObjectEvents::OnSwitched;
engine::Event<const std::string&> ObjectEvents::OnObjectDestroyed;
