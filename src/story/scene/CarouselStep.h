#pragma once

// The one stepping rule of every carousel (the choice carousel, the look panel): positions wrap
// round both ends.
namespace carousel {

// `position` brought back among `count` items: at or past the end gives the first, below 0 the
// last; -1 when there is nothing to show.
constexpr int Wrap(int position, int count) {
    if (count <= 0) return -1;
    if (position >= count) return 0;
    if (position < 0) return count - 1;
    return position;
}

} // namespace carousel
