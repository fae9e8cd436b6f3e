// Entry point: wires the terminal console, the printer and the working values together and runs
// the program. (The terminal console is being connected.)
int main() { return 1; }
