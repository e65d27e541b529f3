# The layer table of the fixture tree: high uses low.
set(layers low high)
set(layer_low_folders low)
set(layer_high_folders high)
set(layer_high_uses low)
