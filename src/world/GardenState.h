#pragma once
// The garden's resources as a record; no part of the game creates one yet.
struct GardenState {
    int water = 0;
    int sun = 0;
    int seed = 0;
};
