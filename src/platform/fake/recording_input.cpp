// Placeholder until the recording fake lands.
