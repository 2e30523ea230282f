#pragma once
// Failed memory allocations.

// A new-handler: the first call frees a reserve kept for this moment so that the program can still
// report and close; later calls throw std::bad_alloc.
void handle_program_memory_depletion();
// Installs it (std::set_new_handler) and sets the reserve aside.
void qlInstallMemoryDepletionHandler();
