#pragma once
// The game back as at process start, for what plays many games in one process (tests, benchmarks,
// fuzz entries): the shared state and the video reward's receiver.
namespace veldmoor {

void resetGameState();

}  // namespace veldmoor
