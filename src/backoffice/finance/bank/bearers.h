#pragma once

#include <utility>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The bearers of receivables and payables without widgets (TB_CONTA_PORTADOR): one per name, each maybe
// tied to a payment form. Values are bound.
namespace tavil::backoffice {

struct TPortador
{
    int id = 0; // 0: new (the database takes GEN_TB_CONTA_PORTADOR_ID)
    QString descricao;
    QString idFormaPagamento; // empty: none
};

// "Portador já cadastrado" when another bearer has exactly that name.
bool PortadorDuplicado(platform::db::Connection &conexao, const QString &descricao, int id);
// Inserts (key 0) or updates the name and payment form; answers the id.
int GravaPortador(platform::db::Connection &conexao, const TPortador &portador);
// The refusal of a deletion: "Existem lançamentos referentes a este cadastro na tabela: Contas a Pagar."
// (then Contas a Receber); empty when it may be deleted.
QString RecusaExclusaoPortador(platform::db::Connection &conexao, int id);
void ExcluiPortador(platform::db::Connection &conexao, int id);

// The payment forms a bearer may be tied to: the active ones used in sales ("N" or "A"), without
// "Crédito Loja" and "Cashback", by id (id, description).
std::vector<std::pair<QString, QString>> FormasPagamentoPortador(platform::db::Connection &conexao);

// The bearers' list statement (CODIGO, DESCRICAO, ID_FMAPGTO) by description.
QString ConsultaListaPortadores();

} // namespace tavil::backoffice
