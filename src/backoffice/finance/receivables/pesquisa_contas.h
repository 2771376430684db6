#pragma once

#include <optional>

#include <QString>
#include <QVariantList>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"

namespace tavil::platform::db {
class Connection;
}

// The search boxes of the receivable and payable dialogs: the counterpart (customer or supplier) and the
// chart account, with the three modes "Campo inteiro", "Começando com" and "Contendo". The typed text and
// its words are bound; names are compared without regard to case or accents (UNICODE_CI_AI).
namespace tavil::backoffice::contas {

using sale_form::TModoPesquisa;
using sale_form::TPesquisaPainel;

// The dialog a box belongs to: the receivable's customer and revenue accounts, or the payable's supplier
// and expense accounts.
enum class TLadoConta { Receber, Pagar };

// The counterpart box of one side: the view, its id column, and the widest code that is taken as an id.
struct TConfiguracaoContraparte
{
    QString visao;       // V_CLIENTES / V_FORNECEDORES
    QString colunaId;    // ID_CLIENTE / ID_FORNEC
    int digitosCodigo;   // 8 / 6
    int larguraColunaId; // 55 / 35
    int alturaGrade;     // 147 / 150
    int folgaGrade;      // 5 / 4
};
const TConfiguracaoContraparte &ConfiguracaoContraparte(TLadoConta lado);

// The columns every counterpart search reads: ID, NOME, FONE_COMER, FONE_FAX, CPF, CNPJ (the supplier's CPF
// is always null), then the customer's CPF_CNPJ, DT_MELHOR_VENCTO, ID_CIDADE and CIDADE.
// Enter in the box with text `texto`: by code, phone, CNPJ, CPF or name in the mode; an empty text lists
// every active row by name. `desdobraGrade` is false only for the empty text.
TPesquisaPainel MontaPesquisaContraparte(TLadoConta lado, const QString &texto, TModoPesquisa modo);

// Leaving the supplier panel with an unchosen text: every active supplier by name.
TPesquisaPainel MontaListaContrapartes(TLadoConta lado);

// Whether the first row found is the one typed: its name, id, commercial or fax phone, or the masked
// digits equal its CPF (the supplier's is always null) or CNPJ.
bool ContraparteCorresponde(const QString &texto, const sale_form::TLinhaPesquisada &linha);

// The chart accounts a dialog offers (active, ordered by COD_CONTA): the receivable's revenue accounts
// (code beginning with "4", at least 13 characters) or the payable's (beginning with "1", "2" or "3", not
// with "1.01.01", at least 13 characters). Columns ID_CTAPLA, COD_CONTA, DESCRICAO. With a text, the list
// restricted in the mode by DESCRICAO.
TPesquisaPainel MontaPesquisaContaPlano(TLadoConta lado, const QString &texto, TModoPesquisa modo);

// The module of each dialog (its browse window's): 10 receivables, 11 payables.
inline int ModuloConta(TLadoConta lado)
{
    return lado == TLadoConta::Receber ? 10 : 11;
}

// The employee's saved search mode of the module (TIPO_PESQUISA of TB_FUNC_MOD_PARAMETRO_SIS: 0 whole field,
// 1 begins with, 2 contains); none when nothing is saved.
std::optional<TModoPesquisa> CarregaTipoPesquisa(platform::db::Connection &conexao, int idFuncionario,
                                                 int modulo);

} // namespace tavil::backoffice::contas
