/*
 * Native entry point: passes the process arguments to RunApp.
 */
#include "app/app.h"

int main(int argc, char** argv) { return velmora::RunApp(argc, argv); }
