#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
}

// The promotions of the day at the closing of a sale, without widgets: the promotions in force (read from
// the promotions tables the back office's promotions client keeps), the check table of the open sale (one
// row per whole unit sold) and the scan that marks which units each promotion takes and what discount each
// unit gets. The sale's datasets are reached only by closing_prices.h.
namespace tavil::pos::promocoes {

using platform::Currency;

// One promotion in force (qrPromocoes); `limitePromo` counts down the applications left in this sale.
struct TPromocao
{
    int id = 0;
    QString tipo;
    Currency qtd, det, qtdBeneficio;
    int limitePromo = 999;
};

// A bar code tied to a promotion: a trigger item (qrItensPromocoes) or a benefit item (qryBeneficios).
struct TCodigoPromocao
{
    QString codigoBarras; // 14 characters, zeros in front
    int idPromocao = 0;
    Currency quantidade;  // benefit items only
};

// The promotions in force as read at one closing.
struct TPromocoesVigentes
{
    std::vector<TPromocao> promocoes;
    std::vector<TCodigoPromocao> itens;
    std::vector<TCodigoPromocao> beneficios;
    // The descriptions of the means of payment a promotion requires, in the order read (empty: any).
    std::function<QStringList(int idPromocao)> formasPagamento;

    // The three queries of the promotions in force on the server's date and the payment-form query,
    // every value bound.
    static TPromocoesVigentes Le(platform::db::Connection &conexao);
};

// One row of the check table mmItensVerificaPromo.
struct TLinhaVerificaPromo
{
    int numItem = 0;
    QString idIdentif;
    QString codBarra;
    int usadoPromo = 0;
    int codigoPromo = 0; // the promotion the unit is marked for; -1 rest of the sale
    Currency qtd = Currency(1);
    int idControlePromoInterno = 0;
    Currency qtdUsada;
    Currency vlrUnitario, vlrDesconto, vlrNovo;
};

// The bar code as the promotion check compares it: zeros in front, its last 14 characters.
QString Codigo14(const QString &codigo);

inline constexpr const char *kTituloPromocaoCartao = "Atenção";

class TMotorPromocoes
{
public:
    // The question of a payment-restricted promotion (Yes: true); empty: refused.
    std::function<bool(const QString &texto)> pergunta;

    // The sale screen's fields.
    int IdPromoContoleInterno = 0;
    bool FExistePromoBin = false;

    // CarregaPromocoes: the promotions in force replace those held.
    void Carrega(TPromocoesVigentes vigentes);
    void CarregaPromocoes(platform::db::Connection &conexao) { Carrega(TPromocoesVigentes::Le(conexao)); }

    // A sale opened: the check table is emptied.
    void LimpaVerificacao() { m_linhas.clear(); }
    // AdicionaItemVerificaPromo: QTD_ITEM rounded to the nearest integer (halves to even) rows of the item.
    void AdicionaItemVerificaPromo(int numItem, const QString &idIdentif, const QString &codBarra,
                                   Currency qtdItem, Currency vlrUnit);
    // The reset of the closing paths: nothing used, no discount, the new price the unit price.
    void ReiniciaVerificacao();
    // The scan over the check table (promotions loaded by Carrega).
    void VerificaPromocoes();
    // The number of the promotion a 14-character code belongs to (benefit items first); 0 none.
    int PromocaoDoCodigo(const QString &codigo14) const;

    // EstornaPromocaoItem on the check table: the rows of item N go and the others are reset. `achou`
    // false when the item had no row; `consumido` when one of its rows of its own application was
    // consumed by a promotion; `primeiraConsumida` whether its first row was.
    struct TEstorno
    {
        bool achou = false, consumido = false, primeiraConsumida = false;
    };
    TEstorno EstornaPromocaoItem(int numItem);

    // The sum of `vlrdesconto` over the consumed rows (descontoPromocoes).
    Currency DescontoPromocoes() const;

    const std::vector<TLinhaVerificaPromo> &linhas() const { return m_linhas; }
    std::vector<TLinhaVerificaPromo> &linhas() { return m_linhas; }
    const TPromocao *promocao(int id) const;
    // The card-BIN promotion the customer accepted in this sale (0: none).
    int PromoBinJaAceita() const { return m_promoBinJaAceita; }

    // The question text of ConfirmaPromocaoCartao for those descriptions (in the order read).
    static QString TextoPromocaoCartao(const QStringList &descricoes);

private:
    bool TentaPromocao(int idPromocao);
    bool AplicaPromocao(int idPromocao);
    bool MarcaBeneficios(int idPromocao);
    void MarcaRestoDaVenda(int idPromocao);
    bool ConfirmaPromocaoCartao(int idPromocao);
    void indexa();

    TPromocoesVigentes m_vigentes;
    std::map<int, std::size_t> m_posPromocao;            // promotion id -> index in m_vigentes.promocoes
    QHash<int, QStringList> m_codigosItens;              // promotion id -> its trigger bar codes
    QHash<int, QStringList> m_codigosBeneficios;         // promotion id -> its benefit bar codes
    QHash<QString, int> m_promoDoBeneficio, m_promoDoItem; // the first promotion of a code
    QHash<int, QStringList> m_formas;                    // read once per closing
    QHash<QString, std::vector<std::size_t>> m_linhasDoCodigo;
    std::vector<TLinhaVerificaPromo> m_linhas;
    int m_promoBinJaAceita = 0;
    QList<int> m_recusadas;
};

} // namespace tavil::pos::promocoes
