// Utility library.
