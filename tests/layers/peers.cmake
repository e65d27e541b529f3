# The layer table of the peer fixture: two screens over app, home above the win screen, both peers.
set(layers app settlement home)
set(layer_app_folders app)
set(layer_settlement_folders settlement)
set(layer_settlement_uses app)
set(layer_settlement_peer TRUE)
set(layer_home_folders home)
set(layer_home_uses settlement)
set(layer_home_peer TRUE)
