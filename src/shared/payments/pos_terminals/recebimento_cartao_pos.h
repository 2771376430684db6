#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The card data of a receivable settled on a stand-alone POS terminal, without widgets: the brand and
// administrator lists the receipt dialog offers, which item the remembered choice selects and the record
// the dialog answers. Nothing is written to the database.
namespace tavil::shared::pos {

enum TPOSOperacao { posOpCredito = 0, posOpDebito = 1 };

struct TDadosCartao
{
    TPOSOperacao Operacao = posOpCredito;
    int ID_Bandeira = 0;
    QString Bandeira; // upper case
    int ID_Administradora = 0;
    QString Administradora;
    QString NumTransacao;
};

struct TItemCartao
{
    QString DESCRICAO;
    int ID = 0; // 0 for a common brand the table does not hold
};
using TItensCartao = std::vector<TItemCartao>;

// TB_CARTAO_BANDEIRA's brands with a description (upper case, table order), then "AMERICAN EXPRESS",
// "DINERS", "MASTERCARD" and "VISA" (no id) for each whose prefix no description starts with.
TItensCartao BandeirasRecebimentoPOS(platform::db::Connection &conexao);
// The common brands appended to `bandeiras` (upper-case descriptions) as BandeirasRecebimentoPOS does.
void AcrescentaBandeirasComuns(TItensCartao &bandeiras);
// TB_CARTAO_ADMINISTRADORA's administrators with a description (upper case, table order).
TItensCartao AdministradorasRecebimentoPOS(platform::db::Connection &conexao);

// The descriptions a box lists: every one for the brands, each once for the administrators.
QStringList DescricoesItens(const TItensCartao &itens, bool semRepetir);
// The item of `descricoes` the remembered text selects (both trimmed, upper case): the last equal one when
// `ultimo`, else the first; none equal: 0 (-1 for an empty list).
int IndiceLembrado(const QStringList &descricoes, const QString &lembrado, bool ultimo);
// The id of the row holding exactly `descricao`; -1 when none does.
int IdItem(const TItensCartao &itens, const QString &descricao);

} // namespace tavil::shared::pos
