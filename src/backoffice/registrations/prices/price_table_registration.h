#pragma once

#include <vector>

#include <QString>

#include "backoffice/registrations/prices/registration_checks.h"
#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
} // namespace tavil::platform::db

// The price-table registration ("Cadastro de Tabelas de Preço") without widgets: the list, the ordered
// save checks, the in-use checks before deleting or inactivating and the write.
namespace tavil::backoffice {

// The combos' items; the item index is the stored number.
QStringList ItensOperacaoTabelaPreco(); // "Desconto", "Acréscimo"
QStringList ItensAlterarTabelaPreco();  // "Desconto do Item", "Valor Unitário do Item"

struct TTabelaPrecoCadastro
{
    int CODIGO = 0; // 0: a new table
    QString DESCRICAO;
    QString STATUS = QStringLiteral("A");
    int OPERACAO = 0;
    int ALTERAR = 0;
    platform::Currency VL_OPERACAO;
    platform::Currency QTD_ACIMA; // 0: every quantity (stored as null)
    // display texts of the list
    QString S_OPERACAO, S_ALTERAR, S_STATUS;
};

std::vector<TTabelaPrecoCadastro> ListaTabelasPreco(platform::db::Connection &conexao);

// The checks of "OK" in order (the first fault). `statusAnterior` is the stored status of an existing
// table ("" for a new one); the in-use check of an inactivation shows its own message and answers a fault
// with an empty text but the focus on "Ativa" (chkAtiva).
TFalhaCadastro ValidaTabelaPreco(platform::db::Connection &conexao, const TTabelaPrecoCadastro &tabela,
                                 const QString &statusAnterior);

// Whether a table is referred to (action "excluído": every document table too; "inativado": categories
// and customers only); shows "Cadastro não pode ser <acao>." with the table's name on the first hit.
bool TabelaEmUso(int codigo, const QString &acao);

// Inserts (key from GEN_TB_EST_TAB_PRECO_ID) or updates in one transaction; answers the key.
int GravaTabelaPreco(platform::db::Connection &conexao, const TTabelaPrecoCadastro &tabela);
// Deletes an unused table (false when it is in use: the message was shown).
bool ExcluiTabelaPreco(platform::db::Connection &conexao, int codigo);

// The information line under the fields for the text of "Quantidade Acima:".
QString InformacaoQtdAcima(const QString &textoQtdAcima);

} // namespace tavil::backoffice
