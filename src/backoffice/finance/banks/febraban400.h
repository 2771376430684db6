#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <QString>

#include "backoffice/finance/banks/febraban240.h"
#include "backoffice/finance/banks/registro_fixo.h"

// The CNAB 400 records every bank lays out alike, written once for the remittance writers (the header's
// opening and the trailer) and read by the return reader (the return's header and its detail of kind 1):
// each field by its position, width and kind, and what it holds named once. A bank's own fields (its
// positions inside the company's code or its use of the participant's number) are the data rows of the
// return reader, never another table.
namespace tavil::backoffice::bankfiles {

enum class TRegistro400 : std::uint8_t { Header, Trailer, DetalheRetorno };

// What a standard CNAB 400 field holds.
enum class TDado400 : std::uint8_t {
    Nenhum,
    TipoRegistro,    // 0 the header, 1 a title, 9 the trailer
    Operacao,        // the header's 1 (a remittance) or 2 (a return)
    LiteralOperacao, // "REMESSA" or "RETORNO"
    Servico,         // 01: collection
    CodigoEmpresa,   // the company's code at the bank (each bank lays out its agency and account here)
    NomeEmpresa,
    Banco,
    NomeBanco,
    DataGravacao,
    Sequencia,
    // The return's detail.
    TipoInscricao,
    Inscricao,
    IdentificacaoEmpresa, // the wallet, agency and account
    UsoEmpresa,           // the participant's number the remittance sent
    NossoNumero,
    Carteira,
    Ocorrencia,
    DataOcorrencia,
    NumeroDocumento,
    Vencimento,
    ValorTitulo,
    ValorIOF,
    ValorAbatimento,
    ValorDesconto,
    ValorPago,
    ValorJuros,
    OutrosCreditos,
    MotivosRejeicao,
};

using TCampoPadrao400 = TCampoPadrao<TDado400>;

// The record's fields from position 1 to 400, in order.
std::span<const TCampoPadrao400> Padrao400(TRegistro400 registro);
// The place of the record's standard field holding `dado` (std::logic_error when none does).
TCampoFixo Campo400(TRegistro400 registro, TDado400 dado);
// The constant text of the record's standard field holding `dado` (std::logic_error when none does).
QString Literal400(TRegistro400 registro, TDado400 dado);
// The whole record, 1-400.
inline constexpr TCampoFixo kRegistro400{1, 400};

// The standard field's value when it holds nothing: its literal, blanks for text, zeros otherwise.
QString Vazio400(const TCampoPadrao400 &campo);
// The record with each standard field taken from `valor` (blanks on the right to its width, a longer value
// cut to its first characters: hand each value fitted to its kind).
QString Registro400(TRegistro400 registro, const std::function<QString(const TCampoPadrao400 &)> &valor);

// The header's positions 1-26: "0", the operation ("1" REMESSA or "2" RETORNO), "01" and "COBRANCA".
QString Abertura400(bool retorno = false);
// The trailer of a bank that writes no totals: "9", blanks and the record's sequence (six digits).
QString Trailer400(int sequencia);

} // namespace tavil::backoffice::bankfiles
