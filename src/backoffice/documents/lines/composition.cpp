/*
 * Plans, while an invoice is edited, what must be assembled so that its lines can be sold, and
 * writes that plan when the invoice is saved. VerificaComposicao finds the product's compositions;
 * ConfirmaComposicao then fixes the quantity to produce and fills cdsProduzir, cdsItemModificado
 * and cdsLotes, which are tied together by the line number. In the save, GravaComposicao turns a
 * line's plan into rows and stock movements. Calcula_Custo_Medio must come after it, because it
 * works from the production keys left in cdsProduzir.
 */
#include "backoffice/documents/lines/composition.h"

#include <QStringList>

#include "platform/core/message_hook.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/business/composition_writes.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/finance/average_cost.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::items {

using platform::MessageKind;
using platform::db::Query;

// Only a reference to the connection is kept, so the connection must outlive this object.
TDMComposicao::TDMComposicao(platform::db::Connection &conexao) : m_conexao(conexao) {}

// True when the line's product can be composed in the sale. It needs the parameter at "S" and at
// least one active composition without percentage control. The ids found, the preselected one and
// bPodeAlterar are left for the caller; rely on them only after true, since the first two exits
// leave the values of an earlier call.
bool TDMComposicao::VerificaComposicao(int iIDIdentificador, int iNumItem)
{
    if (shared::LeParametro(m_conexao, QStringLiteral("NFVENDA_COMPOSICAO")) != QLatin1String("S"))
        return false;
    Query q(m_conexao);
    q.setSql(
        QStringLiteral("SELECT ID_COMPOSICAO, NAO_ALTERAR FROM TB_EST_COMPOSICAO WHERE ID_IDENTIFICADOR = :ID"
                       " AND STATUS = 'A' AND CTRL_PERCENTUAL = 'N' ORDER BY ID_COMPOSICAO"));
    q.param(QStringLiteral("ID")).setInteger(iIDIdentificador);
    q.open();
    if (q.eof())
        return false;
    QStringList ids;
    bPodeAlterar = false;
    // One composition not marked "S" in NAO_ALTERAR is enough to allow changes, even when the
    // others are marked.
    for (; !q.eof(); q.next()) {
        ids << QString::number(q.field(0).asInteger());
        if (q.field(1).asString() != QLatin1String("S"))
            bPodeAlterar = true;
    }
    iIDsComposicao = ids.join(QStringLiteral(", "));
    iIDComposicao_Selecionada = ids.first().toInt();
    // A line confirmed before opens on the composition it already produces; otherwise the lowest
    // id stands, since the query is ordered by ID_COMPOSICAO.
    if (iNumItem > 0)
        for (const TProduzir &p : cdsProduzir)
            if (p.numItem == iNumItem)
                iIDComposicao_Selecionada = p.idComposicao;

    Query c(m_conexao);
    c.setSql(QStringLiteral(
        "SELECT E.GRADE_SERIE, P.CONTROLA_LOTE_VENDA, P.BAIXA_LOTE_NFV FROM TB_EST_IDENTIFICADOR I"
        " JOIN TB_ESTOQUE E ON E.ID_ESTOQUE = I.ID_ESTOQUE"
        " LEFT JOIN TB_EST_PRODUTO P ON P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR"
        " WHERE I.ID_IDENTIFICADOR = :ID"));
    c.param(QStringLiteral("ID")).setInteger(iIDIdentificador);
    c.open();
    // The composed product itself is tested here, not its components: control by serial, or by lot
    // with manual write-off ("M"), ends in a message and false.
    if (!c.eof()) {
        if (c.field(0).asString() == QLatin1String("S")) {
            shared::MostraMensagem(QString::fromUtf8(kMsgSerial), MessageKind::Information);
            return false;
        }
        if (c.field(1).asString() == QLatin1String("S") && c.field(2).asString() == QLatin1String("M")) {
            shared::MostraMensagem(QString::fromUtf8(kMsgLoteManual), MessageKind::Information);
            return false;
        }
    }
    return true;
}

// Finds the shortage this line has to cover: the product's quantity on all lines, minus the stock
// and what other lines already plan to produce. With 5 in stock, 3 on another line and 4 here, 3 +
// 4 - 5 = 2 are produced. The line's own plan and its quantity in the editor are left out and
// cQtd_Item stands for them, so confirming it again counts nothing twice.
Currency TDMComposicao::getQtd_Produzir(int iIDIdentificador, int iNumItem, Currency cQtd_Item)
{
    Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT QTD_ATUAL FROM TB_EST_PRODUTO WHERE ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(iIDIdentificador);
    q.open();
    const Currency estoque = q.eof() ? Currency() : q.field(0).asCurrency();
    Currency planejado;
    for (const TProduzir &p : cdsProduzir)
        if (p.idIdentificador == iIDIdentificador && p.numItem != iNumItem)
            planejado += p.qtdProduzir;
    Currency outras;
    if (linhasEditor)
        for (const TLinhaNota &l : linhasEditor())
            if (l.numItem != iNumItem && l.idIdentificador == iIDIdentificador)
                outras += l.qtdItem;
    Currency r = outras + cQtd_Item - (estoque + planejado);
    // The result stays between 0 and the line's quantity: with 2 in stock, 10 on other lines and 4
    // here the shortage is 12, but this line produces only its 4.
    if (r < Currency())
        r = Currency();
    if (r > cQtd_Item)
        r = cQtd_Item;
    return r;
}

// Replaces cdsComposicao with the components of the listed compositions, each starting as kept
// (status 1).
void TDMComposicao::Seleciona_Composicao(const QString &ids)
{
    cdsComposicao.clear();
    QVariantList valores;
    QStringList marcas;
    // Each id becomes a bound value with its own mark, so "12, 15" puts "?, ?" in the IN clause.
    // Pieces that are not integers are dropped; with none left the list stays empty and no query
    // is run.
    for (const QString &t : ids.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = t.trimmed().toInt(&ok);
        if (ok) {
            valores << id;
            marcas << QStringLiteral("?");
        }
    }
    if (valores.isEmpty())
        return;
    Query q(m_conexao);
    shared::PreparaConsulta(
        q,
        QStringLiteral(
            "SELECT CI.ID_IDENTIFICADOR, TRIM(E.DESCRICAO)"
            " || CASE WHEN N1.DESCRICAO IS NOT NULL THEN ' - ' || TRIM(N1.DESCRICAO) ELSE '' END"
            " || CASE WHEN N2.DESCRICAO IS NOT NULL THEN ' / ' || TRIM(N2.DESCRICAO) ELSE '' END,"
            " CI.ID_COMPOSICAO, E.GRADE_SERIE, P.CONTROLA_LOTE_VENDA, P.BAIXA_LOTE_NFV, CI.QTD_ITEM, "
            "C.DESCRICAO,"
            " C.NAO_ALTERAR"
            " FROM TB_EST_COMP_ITEM CI JOIN TB_EST_COMPOSICAO C ON C.ID_COMPOSICAO = CI.ID_COMPOSICAO"
            " LEFT JOIN TB_EST_IDENTIFICADOR I ON I.ID_IDENTIFICADOR = CI.ID_IDENTIFICADOR"
            " LEFT JOIN TB_ESTOQUE E ON E.ID_ESTOQUE = I.ID_ESTOQUE"
            " LEFT JOIN TB_EST_PRODUTO P ON P.ID_IDENTIFICADOR = CI.ID_IDENTIFICADOR"
            " LEFT JOIN TB_EST_PROD_NIVEL1 N1 ON N1.ID_NIVEL1 = P.ID_NIVEL1"
            " LEFT JOIN TB_EST_PROD_NIVEL2 N2 ON N2.ID_NIVEL2 = P.ID_NIVEL2"
            " WHERE C.CTRL_PERCENTUAL = 'N' AND C.STATUS = 'A' AND CI.ID_COMPOSICAO IN (%1)"
            " ORDER BY CI.ID_COMPOSICAO, CI.ID_IDENTIFICADOR")
            .arg(marcas.join(QStringLiteral(", "))),
        valores);
    q.open();
    for (; !q.eof(); q.next()) {
        TComponente c;
        c.idIdentificador = q.field(0).asInteger();
        c.descricao = q.field(1).asString();
        c.idComposicao = q.field(2).asInteger();
        c.gradeSerie = q.field(3).asString();
        c.controlaLoteVenda = q.field(4).asString();
        c.baixaLoteNfv = q.field(5).asString();
        c.qtdItem = q.field(6).asCurrency();
        c.descComposicao = q.field(7).asString();
        c.naoAlterar = q.field(8).asString();
        cdsComposicao.push_back(c);
    }
}

// Call it after the line's plan is in cdsProduzir: the need comes from the units planned for this
// composition on all lines, the current one included. With 1 and 2 units planned and 2 of the
// component in each, 6 are needed, so a stock of 5 fails. A failure also adds the component to
// sSemEstoque, which is what ConfirmaComposicao looks at. A component absent from the view passes.
bool TDMComposicao::Verifica_estoque(int idComponente, int idComposicao, Currency qtdComponente)
{
    Currency conferir;
    for (const TProduzir &p : cdsProduzir)
        if (p.idComposicao == idComposicao)
            conferir += p.qtdProduzir;
    Query q(m_conexao);
    q.setSql(QStringLiteral(
        "SELECT ID_IDENTIFICADOR, PROD_SERV, QTD_ATUAL FROM V_ESTOQUE WHERE ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idComponente);
    q.open();
    if (q.eof())
        return true;
    if (q.field(2).asCurrency() - conferir * qtdComponente < Currency()) {
        sSemEstoque += QString::number(q.field(0).asInteger()) + QStringLiteral(" - ") +
                       q.field(1).asString().trimmed() + u'\r';
        return false;
    }
    return true;
}

// Plans the line's production. False means that serials or manual lots are missing and the dialog
// was cancelled or is not set. Missing raw material throws EAbortSilencioso, which has no base
// class, so a handler for std::exception does not catch it.
bool TDMComposicao::ConfirmaComposicao(int iIDComposicao, int iNumItem, int iIDIdentificador,
                                       Currency cQtd_Item)
{
    // The former plan of this line for this composition goes first, so that a second confirmation
    // replaces it instead of adding to it.
    std::erase_if(cdsProduzir, [&](const TProduzir &p) {
        return p.idComposicao == iIDComposicao && p.numItem == iNumItem;
    });
    const Currency produzir = getQtd_Produzir(iIDIdentificador, iNumItem, cQtd_Item);
    // The stock covers the line, so whatever was planned for it earlier, lots and serials
    // included, is dropped.
    if (produzir <= Currency()) {
        LimpaComposicao(iNumItem);
        return true;
    }
    // A list already loaded for this line is kept, because loading it again would put removed
    // components back to status 1.
    if (numItemDialogo != iNumItem || cdsComposicao.empty()) {
        numItemDialogo = iNumItem;
        Seleciona_Composicao(QString::number(iIDComposicao));
    }
    cdsProduzir.push_back({iIDComposicao, produzir, iNumItem, iIDIdentificador, 0});

    if (shared::LeParametro(m_conexao, QStringLiteral("VENDAS_ESTOQUE_NEGATIVO")) != QLatin1String("S")) {
        sSemEstoque.clear();
        // Every kept component is tested before the message, so the user sees all that are short
        // and not just the first.
        for (const TComponente &c : cdsComposicao)
            if (c.status != 0 && c.idComposicao == iIDComposicao)
                Verifica_estoque(c.idIdentificador, iIDComposicao, c.qtdItem);
        if (!sSemEstoque.isEmpty()) {
            shared::MostraMensagem(
                QStringLiteral("Não é possível realizar a composição deste produto pois atualmente "
                               "falta(m) matéria(s) prima(s) em estoque:\r\r") +
                    sSemEstoque,
                MessageKind::Information);
            // The plan is taken back before leaving; otherwise getQtd_Produzir would count units
            // that will not be made when it works out other lines.
            std::erase_if(cdsProduzir, [&](const TProduzir &p) { return p.numItem == iNumItem; });
            throw EAbortSilencioso();
        }
    }
    for (const TComponente &c : cdsComposicao) {
        if (c.status == 0 || c.idComposicao != iIDComposicao)
            continue;
        const Currency precisa = produzir * c.qtdItem;
        // Each unit of a component controlled by serial needs one serial: 3 units to produce with
        // 2 of it in each need exactly 6, and a surplus counts as a mismatch too. Manual lots
        // follow the same rule with their summed quantity.
        const bool faltaSerial = c.gradeSerie == QLatin1String("S") &&
                                 getQtdSel_Seriais(c.idIdentificador, iIDComposicao, iNumItem) != precisa;
        const bool faltaLote = c.controlaLoteVenda == QLatin1String("S") &&
                               c.baixaLoteNfv == QLatin1String("M") &&
                               getQtdSel_Lote(c.idIdentificador, iIDComposicao, iNumItem) != precisa;
        // The dialog receives this object while the loop is walking cdsComposicao, so it may edit
        // components in place, but adding or removing elements would invalidate the loop. Once it
        // is accepted, this component is not tested again.
        if ((faltaSerial || faltaLote) && (!mostraDialogo || !mostraDialogo(*this)))
            return false;
    }
    for (const TComponente &c : cdsComposicao) {
        if (c.idComposicao != iIDComposicao)
            continue;
        if (c.controlaLoteVenda == QLatin1String("S") && c.baixaLoteNfv == QLatin1String("A"))
            LoteBaixaAutomatica(c, iIDComposicao, iNumItem, produzir);
        // The former mark is erased first, so that confirming again leaves one entry for the
        // component on this line. GravaComposicao reads these marks, not cdsComposicao.
        std::erase_if(cdsItemModificado, [&](const TItemModificado &m) {
            return m.numItem == iNumItem && m.idIdentif == c.idIdentificador;
        });
        cdsItemModificado.push_back({iNumItem, c.idIdentificador,
                                     c.status == 0 ? QStringLiteral("R") : QStringLiteral("O"), 0,
                                     iIDComposicao});
    }
    return true;
}

// Replaces the line's lots of one component with an automatic choice for the quantity the
// production needs. Lots are read by expiry date, then by id, and only those given a quantity are
// kept.
void TDMComposicao::LoteBaixaAutomatica(const TComponente &c, int iIDComposicao, int iNumItem,
                                        Currency cQtdProduzir)
{
    const Currency precisa = c.qtdItem * cQtdProduzir;
    Query q(m_conexao);
    q.setSql(QStringLiteral("SELECT ID_LOTE, QTD_ATUAL FROM TB_LOTE WHERE ID_IDENTIFICADOR = :ID"
                            " ORDER BY DT_VALIDAD, ID_LOTE"));
    q.param(QStringLiteral("ID")).setInteger(c.idIdentificador);
    q.open();
    std::vector<TLoteSaldo> lotes;
    for (; !q.eof(); q.next())
        lotes.push_back({q.field(0).asInteger(), q.field(1).asCurrency(), Currency()});
    // The invoice's sale lots and the lots already held by compositions go into one list, so that
    // a balance they use is not given out again. Without the callback the balances are used as
    // read.
    if (lotesOutrasLinhas) {
        std::vector<TLoteComposicao> outros = lotesOutrasLinhas();
        for (const TLoteComp &l : cdsLotes)
            outros.push_back({l.idLote, l.numItem, l.qtd});
        AbaterSaldoLote_ItensComposicao(lotes, outros, iNumItem);
    }
    std::erase_if(cdsLotes, [&](const TLoteComp &l) {
        return l.idIdentificador == c.idIdentificador && l.numItem == iNumItem;
    });
    DistribuiQuantidadeLotes(lotes, precisa, false);
    for (const TLoteSaldo &l : lotes)
        if (l.qtidade > Currency())
            cdsLotes.push_back({l.idLote, l.qtidade, iNumItem, c.idIdentificador, iIDComposicao});
}

Currency TDMComposicao::getQtdSel_Lote(int iIDIdentificador, int iIDComposicao, int iNumItem) const
{
    Currency s;
    for (const TLoteComp &l : cdsLotes)
        if (l.idIdentificador == iIDIdentificador && l.idComposicao == iIDComposicao && l.numItem == iNumItem)
            s += l.qtd;
    return s;
}

// Each entry is one serial and counts as one unit, which lets the result be compared with a
// quantity.
Currency TDMComposicao::getQtdSel_Seriais(int iIDIdentificador, int iIDComposicao, int iNumItem) const
{
    int n = 0;
    for (const TSerialComp &s : cdsSeriais)
        if (s.idIdentificador == iIDIdentificador && s.idComposicao == iIDComposicao && s.numItem == iNumItem)
            ++n;
    return Currency(n);
}

// Forgets what is planned for one line; the dialog's list and the selected ids stay. A line number
// of zero or less is ignored.
void TDMComposicao::LimpaComposicao(int iNumItem)
{
    if (iNumItem <= 0)
        return;
    std::erase_if(cdsProduzir, [&](const TProduzir &p) { return p.numItem == iNumItem; });
    std::erase_if(cdsItemModificado, [&](const TItemModificado &m) { return m.numItem == iNumItem; });
    std::erase_if(cdsSeriais, [&](const TSerialComp &s) { return s.numItem == iNumItem; });
    std::erase_if(cdsLotes, [&](const TLoteComp &l) { return l.numItem == iNumItem; });
}

void ExecutaComRetentativa(platform::db::Transaction &transacao, const QString &sql,
                           const QVariantList &valores)
{
    Query q(transacao.connection(), &transacao);
    shared::PreparaConsulta(q, sql, valores);
    shared::ExecSQLComRetentativa(q, 30, 50);
}

namespace {

// Runs the statement once in the caller's transaction, without the retry of ExecutaComRetentativa.
void Executa(platform::db::Transaction &transacao, const QString &sql, const QVariantList &valores)
{
    Query q(transacao.connection(), &transacao);
    shared::PreparaConsulta(q, sql, valores);
    q.execute();
}

} // namespace

int TDMComposicao::GravaComposicao(platform::db::Transaction &t, int iID_Identificador, int iID_NumItem,
                                   int iID_NFVItem, const QDateTime &HoraNF)
{
    // Line and product must both match. A line fully covered by stock has no entry, so 0 is
    // returned before anything is written.
    auto it = std::find_if(cdsProduzir.begin(), cdsProduzir.end(), [&](const TProduzir &p) {
        return p.numItem == iID_NumItem && p.idIdentificador == iID_Identificador;
    });
    if (it == cdsProduzir.end())
        return 0;
    TProduzir &prod = *it;
    try {
        // Removed components are recorded here under the key of the saved item; kept ones get no
        // row in this table and are handled by the second loop.
        for (TItemModificado &m : cdsItemModificado) {
            if (m.numItem != iID_NumItem || m.situacao != QLatin1String("R"))
                continue;
            const int id =
                shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_NFVENDA_ITEM_MODIFICADO"));
            Executa(
                t,
                QStringLiteral(
                    "INSERT INTO TB_NFVENDA_ITEM_MODIFICADO (ID_ITEMMOD, ID_NFV_ITEM, ID_IDENTIF, SITUACAO)"
                    " VALUES (?, ?, ?, ?)"),
                {id, iID_NFVItem, m.idIdentif, m.situacao});
            m.idNfvItem = iID_NFVItem;
        }
        Query c(m_conexao, &t);
        c.setSql(QStringLiteral("SELECT ID_COMPOSICAO, ID_IDENTIFICADOR FROM TB_EST_COMPOSICAO"
                                " WHERE ID_COMPOSICAO = :ID AND STATUS = 'A'"));
        c.param(QStringLiteral("ID")).setInteger(prod.idComposicao);
        c.open();
        // A composition no longer active at the time of the save is not produced.
        if (c.eof())
            return 0;
        const int idComposto = c.field(1).asInteger();
        c.close();

        constexpr shared::tFuncoesComposicao::TRetentativa retentativa{30, 50};
        // started 100 seconds before the invoice's exit, ended at the workstation's moment
        const QDateTime agora = QDateTime::currentDateTime();
        // Only the time of day comes from HoraNF, the date is the workstation's: an exit at
        // 14:30:00 gives a start today at 14:28:20. The key returned ties the used components and
        // the invoice item to this production.
        const int idCompPro = shared::GravaOrdemProducao(
            t,
            {prod.idComposicao, idComposto, prod.qtdProduzir,
             QDateTime(agora.date(), HoraNF.addMSecs(-100000).time()), agora, std::nullopt},
            retentativa);
        shared::SomaEstoqueProduzido(t, idComposto, prod.qtdProduzir, retentativa);

        for (const TItemModificado &m : cdsItemModificado) {
            if (m.numItem != iID_NumItem || m.idComposicao != prod.idComposicao ||
                m.situacao == QLatin1String("R"))
                continue;
            Query v(m_conexao, &t);
            v.setSql(QStringLiteral(
                "SELECT QT_ITEM, PRC_MEDIO, PRC_VENDA FROM V_EST_COMP_ITEM WHERE ID_COMPOSICAO = :C"
                " AND ID_IDENTIFICADOR = :I AND CTRL_PERCENTUAL = 'N'"));
            v.param(QStringLiteral("C")).setInteger(prod.idComposicao);
            v.param(QStringLiteral("I")).setInteger(m.idIdentif);
            v.open();
            // Quantity and prices are read again at the save rather than taken from the dialog's
            // list, and a component not found there is skipped. For 3 units with 0.5 of it in
            // each, usado is 1.5.
            if (v.eof())
                continue;
            const Currency usado = prod.qtdProduzir * v.field(0).asCurrency();
            const Currency medio = v.field(1).asCurrency(), venda = v.field(2).asCurrency();
            v.close();
            // This key must exist before the serials and lots below, which are recorded under it.
            const int idItemComp = shared::GravaComponenteUsado(
                t, {0, idCompPro, m.idIdentif, usado, medio, venda}, retentativa);
            // The component only leaves stock here, so the entering cost and quantity are zero;
            // Calcula_Custo_Medio makes the opposite call for the product.
            shared::AtualizaEstoqueCustoMedio(t, m.idIdentif, false, usado, Currency(), Currency());
            std::vector<shared::TSerialBaixaItem> seriais;
            for (const TSerialComp &s : cdsSeriais)
                if (s.idIdentificador == m.idIdentif && s.numItem == iID_NumItem)
                    seriais.push_back({s.idSerial, 0});
            shared::GravaSeriaisComponente(t, seriais, idItemComp);
            std::vector<shared::TLoteBaixaItem> lotes;
            for (const TLoteComp &l : cdsLotes)
                if (l.idIdentificador == m.idIdentif && l.numItem == iID_NumItem)
                    lotes.push_back({l.idLote, l.qtd, 0});
            shared::GravaLotesComponente(t, lotes, idItemComp, retentativa);
        }
        // ExcluirComposicao finds this link by ID_NFVITEM when the line is deleted.
        Executa(t, QStringLiteral("INSERT INTO TB_NFV_ITEM_PRODUCAO (ID_NFVITEM, ID_COMPPRO) VALUES (?, ?)"),
                {iID_NFVItem, idCompPro});
        shared::AtualizaCustoComposicao(t, prod.idComposicao, idComposto, Currency(), false);
        // Calcula_Custo_Medio skips entries whose key is still 0, so the key is set only after the
        // line's writes have succeeded.
        prod.idCompPro = idCompPro;
        return idCompPro;
    } catch (const shared::EFalhaGravacaoComposicao &e) {
        // The failure becomes a DbError, so the caller has one type to handle for both cases. What
        // a handler throws is not caught by the next handler of the same try, so the message is
        // not shown twice here.
        shared::MostraMensagem(e.mensagem, MessageKind::Error);
        throw platform::db::DbError(e.mensagem);
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(QStringLiteral("Encontramos um erro na gravação da tabela de composição. ") +
                                   e.message(),
                               MessageKind::Error);
        throw;
    }
}

// Must run in the transaction used by GravaComposicao, since it reads the production and
// used-component rows written there.
void TDMComposicao::Calcula_Custo_Medio(platform::db::Transaction &t)
{
    for (const TProduzir &p : cdsProduzir) {
        if (p.idCompPro <= 0)
            continue;
        Query q(m_conexao, &t);
        shared::PreparaConsulta(
            q,
            QStringLiteral("SELECT P.ID_IDENTIFICADOR, P.QT_COMPPRO,"
                           " (SELECT SUM(U.QTD_ITEM * U.PRC_MEDIO) FROM TB_EST_COMP_ITEM_USADO U"
                           "  WHERE U.ID_COMPPROD = P.ID_COMPPRO)"
                           " FROM TB_EST_COMP_PRODUCAO P WHERE P.ID_COMPPRO = ? AND P.GERADO = 'S'"
                           " AND P.MONTADO = 'M'"),
            {p.idCompPro});
        q.open();
        if (q.eof())
            continue;
        const int idProduto = q.field(0).asInteger();
        const Currency qtd = q.field(1).asCurrency();
        // the components' cost to four decimals, half to even, before it is spread over the units
        const Currency total = q.field(2).isNull() ? Currency() : q.field(2).asCurrency();
        q.close();
        if (qtd <= Currency()) // nothing produced: no unit cost to weigh in
            continue;
        // The components' cost is spread over the units: 30.00 for 4 units weighs in at 7.50 each.
        // With no used component recorded the sum is null and the unit cost is zero.
        shared::AtualizaEstoqueCustoMedio(t, idProduto, false, Currency(), total / qtd, qtd);
    }
}

void TDMComposicao::ExcluirComposicao(platform::db::Transaction &t, int iID_NFVItem)
{
    // Each delete has its own handler, so that the message names the table that failed. A failure
    // in the first is rethrown and the second does not run.
    try {
        Executa(t, QStringLiteral("DELETE FROM TB_NFVENDA_ITEM_MODIFICADO WHERE ID_NFV_ITEM = ?"),
                {iID_NFVItem});
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(
            QStringLiteral("Erro na exclusão da tabela de itens de composição modificados."),
            MessageKind::Information);
        throw;
    }
    try {
        Executa(t, QStringLiteral("DELETE FROM TB_NFV_ITEM_PRODUCAO WHERE ID_NFVITEM = ?"), {iID_NFVItem});
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Erro na exclusão da tabela de vínculo da composição."),
                               MessageKind::Information);
        throw;
    }
}

} // namespace tavil::backoffice::items
