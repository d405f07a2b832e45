#pragma once
// The program's entry: platform set-up, then the start-up sequence and the screen flow.
int Main(int argc, char** argv);
