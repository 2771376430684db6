#pragma once

namespace tavil::backoffice {

// Puts the commercial report forms in the form registry (commissions, ABC curves, rankings and the
// counter's and shipping desk's printouts).
void InstalaRelatoriosComerciais();

} // namespace tavil::backoffice
