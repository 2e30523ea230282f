// Application layer.
