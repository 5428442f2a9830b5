#version 300 es
precision highp float;

uniform highp sampler2D art;

in vec2 uv;
in vec4 tint;
out vec4 color;

// Leaning toward the larger mip level keeps outlines crisp.
const float sharpness = -0.5;

void main() {
    color = texture(art, uv, sharpness) * tint;
}
