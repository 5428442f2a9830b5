#version 300 es
precision highp float;

uniform highp sampler2D view;
uniform float fisheye;
uniform float saturation;

in vec2 uv;
in vec4 tint;
out vec4 color;

void main() {
    // The middle swells while the corners stay put, so nothing is read from beyond the edge.
    vec2 fromMiddle = uv - 0.5;
    float towardCorner = 2.0 * dot(fromMiddle, fromMiddle);
    vec4 texel = texture(view, 0.5 + fromMiddle / (1.0 + fisheye * (1.0 - towardCorner)));

    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    color = vec4(mix(vec3(grey), texel.rgb, saturation), texel.a) * tint;
}
