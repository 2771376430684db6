#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "backoffice/finance/bank/reconciliation.h"
#include "platform/core/currency.h"

// The imported statement entries and their matching against the account's uncleared movements, without
// widgets. Matching runs over every entry in statement order (after an import, a resumed postponement and
// a registration), so entries never drawn are matched too; the window only colours the rows.
namespace tavil::backoffice {

class TYMOFCReader;

// One imported entry (a row of the import grid).
struct TLancamentoImportado
{
    bool X = false;           // marked for registering
    QString Descricao;        // the memo; editable
    platform::Currency Valor; // signed
    QDate Data;               // the posting day
    QString Tipo_Lcto;        // C, D, T or S, chosen for registering
    QString CTA_DEST;         // the counterpart's chart description, chosen for registering
    bool Repete = false;      // another entry of the statement has the same amount
    bool Encontrado = false;  // matched to a pending movement
    bool Cadastrado = false;  // registered as a new movement
    int NumReg = 0;           // position in the statement, from 0
};

// The reader's entries in file order, unmarked and unmatched, with their repeated amounts marked.
std::vector<TLancamentoImportado> LancamentosDoExtrato(const TYMOFCReader &reader);

// Marks every entry whose amount (to the ten-thousandth) occurs more than once in the statement.
void pValoresRepetidos(std::vector<TLancamentoImportado> &lancamentos);

// Matches the entries in statement order: an entry not yet found, whose amount is not repeated, takes the
// first movement (in list order) of exactly its amount, sign included, when that movement has no clearing
// date yet: the movement gets the entry's day and the entry is found. Neither date nor memo is compared.
// Answers how many entries were found now.
int ConciliaLancamentos(std::vector<TLancamentoImportado> &lancamentos,
                        std::vector<TMovimentoConciliacao> &movimentos);

// The colour of an entry's text: green (registered) over blue (found) over orange (repeated).
enum class TCorLancamento { Normal, Laranja, Azul, Verde };
TCorLancamento CorDoLancamento(const TLancamentoImportado &lancamento);

// The bank number as the file gives it, as three digits ("1" -> "001", "1237" -> "237").
QString BancoTresDigitos(int bankId);

// The warning when the file's bank or account differs from the account being reconciled (empty: they
// agree). The import goes on after it.
QString AvisoContaDiferente(const QString &codBancoAberto, const QString &contaAberta, int bancoArquivo,
                            const QString &contaArquivo);

} // namespace tavil::backoffice
