#pragma once
// How the design area maps onto the view. Exact fit stretches each axis on its own. The game names
// its policy once; the director converts touches by it and a window opens with the fit it asks for
// unless the player chose another.

namespace engine {

enum class FitPolicy { ExactFit };

}  // namespace engine
