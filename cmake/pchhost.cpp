// The precompiled headers' own compile: the headers are all it has.
