/*
 * Starts the Konek program by handing over to the shared runApplication().
 */
#include "app/appmain.h"

int main(int argc, char** argv) { return vendaro::runApplication(argc, argv, vendaro::StartProgram::Konek); }
