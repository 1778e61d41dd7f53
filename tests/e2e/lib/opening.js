// Bringing up something that holds programs or files: a failed step must not
// leave the part already made running.

// Runs the steps that bring `self` up and gives `self`; when a step fails,
// closes `self` (its close() copes with a part-made self) and throws the
// failure on.
export async function openOrClose(self, steps) {
  try {
    await steps();
    return self;
  } catch (error) {
    await self.close();
    throw error;
  }
}
