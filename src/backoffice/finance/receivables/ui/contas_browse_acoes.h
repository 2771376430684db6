#pragma once

// The receivables' and payables' record entries of the browse window: "Novo" (the record form again after
// each OK) and "Alterar" (the refusals, the reversal of a received or paid account for an employee with
// full rights, the fixed payable's conversion, the record form); the fixed bill's conversion (Tag 20) and the
// scheduled payable's (Tag 11); the collection e-mail, the SMS reminder and the receipts. The forms open
// through the form registry.
namespace tavil::backoffice {

void InstalaAcoesRegistroContas();

} // namespace tavil::backoffice
