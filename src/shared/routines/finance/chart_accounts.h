#pragma once

// Chart-of-accounts ids the reports and the card fees name: accounts of the standard chart an installation
// starts with (db/script.sql), kept here so that every user names them alike.
namespace tavil::shared {

// 1.01.01.01.01 "CAIXA GERAL", the till.
inline constexpr int kContaCaixaGeral = 5;
// The account whose movements tied to payables or receivables still count as entries typed by hand in the
// chart-of-accounts summary.
inline constexpr int kContaLancamentoVinculado = 89;
// 4.01.01.01.03 "DESCONTOS CONCEDIDOS".
inline constexpr int kContaDescontosConcedidos = 152;
// The account of the card administrators' fees.
inline constexpr int kContaTaxasCartao = 172;

} // namespace tavil::shared
