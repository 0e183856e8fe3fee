#pragma once

// Steps every front-end scene controller shares.
namespace frontend {

// A scene that may follow a paused gameplay scene runs at full speed with
// its sound playing; the progress record is read once per process. True
// when this call read it.
bool StartFrontScene();

}  // namespace frontend
