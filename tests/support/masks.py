"""The players from outside that learn the tiles' masks by pressing them, and
then need a set of presses that stands all nine up."""


def solve(masks, goal):
    """A set of tiles whose masks add up (exclusive or) to `goal`, or None.
    masks[i] is tile i's mask; the result has bit i set for each tile to press."""
    rows = {}  # highest bit -> (sum, tiles)
    for tile, mask in enumerate(masks):
        total, chosen = mask, 1 << tile
        while total:
            high = total.bit_length() - 1
            if high not in rows:
                rows[high] = (total, chosen)
                break
            total ^= rows[high][0]
            chosen ^= rows[high][1]
    chosen = 0
    while goal:
        high = goal.bit_length() - 1
        if high not in rows:
            return None
        goal ^= rows[high][0]
        chosen ^= rows[high][1]
    return chosen
