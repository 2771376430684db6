#pragma once

namespace tavil::fiscal::gnre {

// Makes the GNRE guide printer show its guides in the report preview (print and PDF offered) when
// its MostrarPreview is on, and print through the print dialog when its ShowDialog is on.
void InstalaPreviewGuiaGNRE();

} // namespace tavil::fiscal::gnre
