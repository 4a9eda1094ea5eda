// Aviotra's executable: the process entry hands over to the program's WinMain.
#include "shell.h"

int main() { return WinMain(1, 0, "", 1); }
