// The glow along a shrinking piece, which code fades through _MainColor.
uniform vec4 _MainColor;

vec4 Shade() { return Sample(v_uv) * vec4(_MainColor.rgb, 1.0) * _MainColor.a; }
