#pragma once

class SingleApplication;

/**
 * The first instance's start-up once `app` knows no other instance runs: the
 * desktop integration, the main window, the template named by the first
 * command-line argument, and the event loop. The window lives until the loop
 * ends, so its settings are stored before `app` goes away.
 *
 * Returns the event loop's exit code.
 */
int runMainWindow(SingleApplication &app);
