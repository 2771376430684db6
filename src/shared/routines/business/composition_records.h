#pragma once

#include <vector>

#include <QList>
#include <QString>

#include "platform/core/currency.h"

namespace tavil::platform::db {
class Connection;
class Transaction;
} // namespace tavil::platform::db

// The composition routines of the three programs: recording productions of composed items and of
// technical sheets, checking a component list before a production, and what dismantling percentage
// compositions would yield of a product (composition_yield.cpp). Every write runs in the caller's
// transaction, which these routines never commit or roll back: a failure shows its message and is reported
// by the result, and the caller decides to roll back. New keys are drawn from the generators on the main
// connection, outside that transaction.
namespace tavil::shared {

using platform::Currency;

// What dismantling percentage compositions would yield of a product: a composed product of an active
// composition with percentage control gives each component PERC_ITEM percent of its stock.
struct TQtd_Desmontar
{
    bool bTem_Composicao = false; // some percentage composition gives this product
    platform::Currency Qtde;      // total obtainable by dismantling
    QString Detalhe;              // one line per composition
};

// A lot taken by a used component (rows of 0 or less are skipped).
struct TLoteBaixaItem
{
    int idLote = 0;
    Currency qtdBaixa;
    int vinculo = 0; // ties the lot to its component in Validar_ItensComposicao
};
// A serial consumed by a used component.
struct TSerialBaixaItem
{
    int idSerial = 0;
    int vinculo = 0;
};
// A technical-sheet input of a production recorded by Baixa_FichaTecnica_Adicional.
struct TInsumoAdicional
{
    int idIdentificador = 0; // the product produced (read from the first row)
    int idIdentInsumo = 0;
    Currency qtdInsumo; // per unit of the product
};
// One component of a list checked before a production.
struct TComponenteProducao
{
    int idIdentificador = 0;
    QString descEstoque;
    int status = 1;  // 0: removed by the user
    Currency qtItem; // per unit produced
    Currency qtdAtual;
    Currency qtdUso; // lots and serials the production needs
    QString controlaLoteVenda, gradeSerie;
    int vinculo = 0;
};
// A quantity of a raw material used by lines not recorded yet.
struct TMateriaPrimaPendente
{
    int idIdentif = 0;
    Currency qtdBaixa;
};

// The writers below work in the caller's transaction and show a failure's message (an error) before they
// answer it: the caller keeps the messages (TMensagensAdiadas, TMensagensAoSair) until its transaction
// has ended.
class tFuncoesComposicao
{
public:
    // Records one production (no composition when id_Composicao is 0 or less) at the server's date and
    // time and adds the quantity to the product's stock; the key, 0 after a failure.
    static int Grava(platform::db::Transaction &QryGravacao, int id_Composicao, int id_Identificador,
                     Currency cQtdeProduzir, const QString &Obs);
    // Records one consumed component (a new key when iID_ItemComp is 0 or less) and takes a quantity
    // other than 0 out of its stock; the key, 0 after a failure.
    static int Grava_Item(platform::db::Transaction &QryGravacao, int id_IdentInsumo, int iIdComp_Producao,
                          int iID_ItemComp, Currency cPrc_Venda, Currency cPrc_Medio, Currency cQtdeProduzir);
    // The lots of a used component with their balances; false at the first failure.
    static bool GravaLote_Item(platform::db::Transaction &QryGravacao,
                               const std::vector<TLoteBaixaItem> &cdsLote, int iID_ItemComp);
    // The serials of a used component, marked "I"; false at the first failure.
    static bool GravaSerial_Item(platform::db::Transaction &QryGravacao,
                                 const std::vector<TSerialBaixaItem> &cdsSeriais, int iID_ItemComp);
    // Produces every item of a pre-sale (not cancelled, not in IDs_Ignorar) from its technical sheet (and
    // its pizza flavours' sheets), consuming the inputs the customer kept. False when a write failed (the
    // walk stops there; the caller rolls back).
    static bool Baixa_FichaTecnica(platform::db::Transaction &QryGravacao, int idPreVenda,
                                   const QList<int> &IDs_Ignorar);
    // One production of FQtd units of the rows' product consuming each row's input × FQtd.
    static bool Baixa_FichaTecnica_Adicional(platform::db::Transaction &FQryGravacao,
                                             const std::vector<TInsumoAdicional> &FqryDados, Currency FQtd,
                                             const QString &Fobs);
    // The kept components have stock for cQtdeProduzir units (with the pending quantities of
    // cdsMP_NaoGravada) and their lots and serials add up to what each needs; at least one component is kept.
    static bool Validar_ItensComposicao(const std::vector<TComponenteProducao> &cdsComp,
                                        const std::vector<TLoteBaixaItem> &cdsLote,
                                        const std::vector<TSerialBaixaItem> &cdsSeriais,
                                        const std::vector<TMateriaPrimaPendente> &cdsMP_NaoGravada,
                                        Currency cQtdeProduzir, bool bVer_SaldoEstoque, bool bMostraMsg);
    static void Msg_NaoAlterar(bool bProduzir);

    // The empty answer (false, 0, empty text).
    static TQtd_Desmontar Qtd_Desmontar_Vazio();

    // The yield for the stock identifier, read on ConexaoPrincipal in its read transaction, or on `conexao`
    // in a transaction of its own when given (errors propagate). A service product (item type 9) gives the
    // empty answer.
    static TQtd_Desmontar Qtd_Desmontar_Percentual(int iID_Identificador,
                                                   platform::db::Connection *conexao = nullptr);

    // The selection of the active percentage components, one row per component and composition: columns
    // PERC_ITEM, ID_TIPOITEM, DESC_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, QTD_ATUAL, UNI_MEDIDA,
    // ID_IDENTIFICADOR_COMPOSICAO, DESCRICAO_COMP, ID_COMPOSICAO, QTD_ATUAL_COMP, UNI_MEDIDA_COMP and
    // QTD_DESMONTAR. With an identifier above 0 the text has the parameter :ID_IDENTIFICADOR, which the
    // caller binds. Ordered by composition and component code with `bOrdemCodigo`, else by the
    // descriptions.
    static QString SQL_Qtd_Desmontar_Percentual(int iID_Identificador, bool bOrdemCodigo);

    // The retries of the writes after a deadlock (pause in ms, further tries).
    struct TRetentativa
    {
        int pausaMs = 50;
        int tentativas = 100;
    };
};

} // namespace tavil::shared
