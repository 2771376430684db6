#pragma once

namespace tavil::backoffice {

// "Reenviar boleto" and "Não enviar boleto" of the receivables browse: the marked receivables in view, the
// question, the batch in one transaction, its message and the list read again.
void InstalaAcoesBoletosMarcados();

} // namespace tavil::backoffice
