// An empty source, so a library whose folder has no code yet still builds.
