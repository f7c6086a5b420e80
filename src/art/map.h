// map.h - the world map of the selection screens and where each team lives.
//
// The map is a 450 x 250 image drawn with its top-left corner at the map
// block's point; map_home gives, in the map's own pixels from that corner,
// the spot where a team's pointer stands. Longitude runs from 26 W across
// the Pacific and back, so the Pacific nations sit in the middle and the
// European ones at the left, away from the edge where the map wraps.
#pragma once

namespace art {

struct MapPoint {
    float x = 0, y = 0;
};

// Team rows 0..20; any other row gets the map's centre.
MapPoint map_home(int team);

// Longitude and latitude (degrees) to map pixels.
MapPoint map_project(float lon, float lat);

}  // namespace art
