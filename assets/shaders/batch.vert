#version 300 es

layout(location = 0) in vec4 cornerPosition;
layout(location = 1) in vec2 cornerUv;
layout(location = 2) in vec4 cornerColor;

out vec2 uv;
out vec4 tint;

void main() {
    gl_Position = cornerPosition;
    uv = cornerUv;
    tint = cornerColor;
}
