/*
 * Supplies the constant 1 that the win logic and Home return or add up.
 */
#pragma once

inline int App() { return 1; }
