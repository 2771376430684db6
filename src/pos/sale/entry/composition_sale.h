#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "shared/routines/business/composition_records.h"

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::dataset {
class ClientDataSet;
}

// The production of a composed product at the moment of sale, without widgets: the components of the
// product's active fixed compositions for a quantity, the choice among alternative compositions, the
// components left out, the lots and serials given for them, the check before confirming and the production
// order, recorded in a transaction of its own (committed whether or not the sale is recorded later; any
// failing step rolls the whole order back).
namespace tavil::pos {

using platform::Currency;

enum class TStatus_Composicao { stComp_NaoTem, stComp_Realizada, stComp_NaoRealizada };

// One component row of the production screen.
struct TLinhaComposicao
{
    int idIdentificador = 0;
    QString descEstoque;
    int idComposicao = 0;
    int status = 1; // 1 used, 0 left out by the cashier
    Currency qtdAtual;
    Currency qtItem; // per unit produced
    int idIdentificadorComposicao = 0;
    Currency prcVenda, prcMedio;
    QString controlaLoteVenda, gradeSerie, naoAlterar;
    int idItemComp = 0; // the future TB_EST_COMP_ITEM_USADO row; 0 until lots or serials are chosen
    Currency qtdUso;    // quantity to produce x qtItem
    QString descComposicao;

    bool falta(Currency qtdeProduzir) const { return qtdAtual - qtItem * qtdeProduzir < Currency(); }
};

class TComposicaoVenda
{
public:
    TComposicaoVenda(platform::db::Connection &conexao, int idIdentificador, Currency qtdeProduzir);

    // The components of the product's active compositions that are not by percentage; false when none.
    bool Le();
    // The distinct composition names, in row order.
    QStringList Composicoes() const;
    // The rows shown: every row with fewer than two names, else those of `composicao`.
    void Escolhe(const QString &composicao);
    const QString &composicaoEscolhida() const { return m_escolhida; }
    std::vector<int> Visiveis() const;
    bool TodasNaoAlterar() const;

    // Leaving a component out or taking it back; false (with the message) for a row that may not change.
    bool AlternaStatus(int linha);
    // The row's id for its lots and serials (a new one from GEN_TB_EST_COMP_ITEM_USADO_ID when 0).
    int IdItemComp(int linha);
    // The lots and serials chosen for a row, replacing its earlier choice.
    void DefineLotes(int linha, const std::vector<shared::TLoteBaixaItem> &lotes);
    void DefineSeriais(int linha, const QList<int> &idsSeriais);
    QList<int> SeriaisDe(int linha) const;
    Currency LoteDe(int linha, int idLote) const;
    // The lots chosen for a row (none before its first choice).
    std::vector<shared::TLoteBaixaItem> LotesDe(int linha) const;
    // The lots of the row's product with a balance and not past their validity (undated ones included),
    // by validity, appended to `lotes` (the item's lot table, CriaLotesTemp) each with what the row
    // already takes of it.
    void CarregaLotesDisponiveis(int linha, platform::dataset::ClientDataSet &lotes) const;

    // Validar_ItensComposicao over the shown rows (stock check on).
    bool Valida(bool mensagens) const;
    // The production order of the shown composition (the composition of row `linhaAtual`); true with its
    // id in `idProducao`. A failure has shown its message and left nothing recorded.
    bool CriarOrdemComposicao(int linhaAtual, int &idProducao);

    std::vector<TLinhaComposicao> linhas;
    std::vector<shared::TLoteBaixaItem> cdsLoteAtualizar; // vinculo = ID_ITEMCOMP
    std::vector<shared::TSerialBaixaItem> cdsSeriais;     // vinculo = ID_ITEMCOMP
    Currency qtdeProduzir() const { return m_qtde; }
    int idIdentificador() const { return m_id; }

private:
    platform::db::Connection &m_conexao;
    int m_id;
    Currency m_qtde;
    QString m_escolhida;
};

} // namespace tavil::pos
