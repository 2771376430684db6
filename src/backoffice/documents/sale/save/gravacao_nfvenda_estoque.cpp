// The sale invoice's save: serials and lots, stock locations, compositions and the stock write-off of the
// lines.
#include "backoffice/documents/sale/save/gravacao_nfvenda_impl.h"

#include <set>

#include "platform/core/format.h"
#include "platform/db/query_batches.h"
#include "shared/routines/db/em_uso_outra_estacao.h"

namespace tavil::backoffice::sale_save {

namespace {

// A statement on a row that another station's save of the same product may hold (the product's last sale,
// a lot's balance): it waits for that save and, once it ends, runs again on the row as committed.
void executaAposOutraEstacao(Preparadas &prep, const QString &sql, const std::function<void(Query &)> &liga,
                             const QString &mensagem, MessageKind tipo = MessageKind::Error)
{
    try {
        Query &q = prep.obtem(sql);
        if (liga)
            liga(q);
        shared::ExecSQLAposOutraEstacao(q);
    } catch (const DbError &e) {
        throw FalhaEtapa{mensagem, tipo, e.message(), e.isLostConnection()};
    }
}

} // namespace

namespace {

// The records of a dataset of the lines' serials or lots by the line's NUM_ITEM, in the dataset's order.
std::map<int, std::vector<int>> RegistrosPorLinha(ClientDataSet &ds)
{
    std::map<int, std::vector<int>> r;
    if (!ds.active() || ds.isEmpty())
        return r;
    const auto &numero = ds.fieldByName("NUM_ITEM");
    for (int i = 0; i < ds.recordCount(); ++i) {
        ds.setRecNo(i + 1);
        r[inteiro(numero)].push_back(i + 1);
    }
    return r;
}

} // namespace

// The line's serials and lots (by its NUM_ITEM in the form), dated the day the server wrote them off.
void TGravacaoNFVenda::Impl::gravaSeriaisELotes(int numItemForm, int idItem)
{
    auto &seriais = g.m_dados.CDSNFV_SERIAL;
    auto &lotes = g.m_dados.cdsLoteNFVenda;
    // The walk of the lines reads them, so each is looked at once per save.
    if (!seriaisPorLinha)
        seriaisPorLinha = RegistrosPorLinha(seriais);
    if (!lotesPorLinha)
        lotesPorLinha = RegistrosPorLinha(lotes);
    for (const int rec : (*seriaisPorLinha)[numItemForm]) {
        seriais.setRecNo(rec);
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM, DT_BAIXA) values (:S, :I, "
                           "current_date)"),
            [&](Query &q) {
                q.param(QStringLiteral("S")).setInteger(inteiro(seriais, "ID_SERIAL"));
                q.param(QStringLiteral("I")).setInteger(idItem);
            },
            QStringLiteral("Erro na gravação da tabela de vendas de seriais."));
    }
    // a new return invoice takes each lot's whole quantity from its balance
    if (!devolucaoNova)
        devolucaoNova = nova && shared::CfopEhDevolucao(g.m_conexao, &t, g.m_dados.estado.EditCFOP);
    for (const int rec : (*lotesPorLinha)[numItemForm]) {
        lotes.setRecNo(rec);
        if (valor(lotes, "QTIDADE") <= Currency())
            continue;
        if (*devolucaoNova) {
            lotes.edit();
            lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(valor(lotes, "QTIDADE"));
            lotes.post();
        }
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, DT_BAIXA, QTIDADE) values (:I, :L, "
                           "current_date, :Q)"),
            [&](Query &q) {
                q.param(QStringLiteral("I")).setInteger(idItem);
                q.param(QStringLiteral("L")).setInteger(inteiro(lotes, "ID_LOTE"));
                q.param(QStringLiteral("Q")).setCurrency(valor(lotes, "QTIDADE"));
            },
            QStringLiteral("Erro na gravação da tabela de Lote."));
    }
}

void TGravacaoNFVenda::Impl::preparaLocais()
{
    const shared::TProdutoLocais *janela = g.m_contexto.prodLocaisDoc;
    if (!janela)
        return;
    locais = std::make_unique<shared::TProdutoLocais>(&g.m_conexao, &t);
    locais->idFuncionario = janela->idFuncionario;
    locais->docVinculado = {id, QStringLiteral("TB_NFV_ITEM_LOCAIS"), QStringLiteral("ID_NFVITEM")};
    for (const auto &e : janela->produtoLocais)
        locais->produtoLocais.push_back(std::make_shared<shared::TProdutoLocal>(*e));
}

// After the walk: the entries removed from the invoice give their quantities back.
void TGravacaoNFVenda::Impl::gravaLocaisRemovidos()
{
    if (locais)
        shared::GravaLocaisDoDocumento(*locais, 0, 0);
}

// A line that moves stock records what it produces (the compositions confirmed in the window); a
// recorded line's production follows it to its new key.
void TGravacaoNFVenda::Impl::gravaComposicao(int numItemForm, int idItem, bool baixa)
{
    const int idAnterior = linha->inteiro(CampoLinha::ID_NFVITEM);
    if (!nova && idAnterior > 0 && idAnterior != idItem) {
        executa(
            prep, QStringLiteral("update TB_NFV_ITEM_PRODUCAO set ID_NFVITEM = :N where ID_NFVITEM = :A"),
            [&](Query &q) {
                q.param(QStringLiteral("N")).setInteger(idItem);
                q.param(QStringLiteral("A")).setInteger(idAnterior);
            },
            QStringLiteral("Erro na gravação da tabela de vínculo da composição."));
        executa(
            prep,
            QStringLiteral("update TB_NFVENDA_ITEM_MODIFICADO set ID_NFV_ITEM = :N where ID_NFV_ITEM = :A"),
            [&](Query &q) {
                q.param(QStringLiteral("N")).setInteger(idItem);
                q.param(QStringLiteral("A")).setInteger(idAnterior);
            },
            QStringLiteral("Erro na gravação da tabela de itens de composição modificados."));
        // The documents the line came from stay linked to it.
        for (const char *tabela : kVinculosDaLinha)
            executa(
                prep,
                QStringLiteral("update %1 set ID_NFVITEM = :N where ID_NFVITEM = :A")
                    .arg(QString::fromLatin1(tabela)),
                [&](Query &q) {
                    q.param(QStringLiteral("N")).setInteger(idItem);
                    q.param(QStringLiteral("A")).setInteger(idAnterior);
                },
                QStringLiteral("Erro na gravação da tabela de vínculo dos documentos importados."));
    }
    if (baixa && g.m_contexto.composicao)
        g.m_contexto.composicao->GravaComposicao(
            t, linha->inteiro(CampoLinha::ID_IDENTIFICADOR), numItemForm, idItem,
            QDateTime(cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate(),
                      cab.fieldByName(QStringLiteral("HR_SAIDA")).asDateTime().time()));
}

// After the lines: the last sale of each product (only moves forward), the status of the serials sold,
// the balances of the lots taken and of the lots removed from the invoice.
void TGravacaoNFVenda::Impl::gravaEstoqueDasLinhas()
{
    const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    QString cfopUltima;
    // Each product's row takes the date once, the products of the lines a batch at a time.
    std::set<int> estoques;
    const auto &situacao = itens.fieldByName("STATUSGRAVACAO");
    const auto &estoque = itens.fieldByName("ID_ESTOQUE");
    const auto &cfop = itens.fieldByName("CFOP");
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(situacao) == QLatin1String("D") || inteiro(estoque) <= 0)
            continue;
        cfopUltima = texto(cfop);
        estoques.insert(inteiro(estoque));
    }
    const std::vector<int> lista = platform::db::Distintos(estoques);
    // Every batch binds as many values, so the save prepares the statement once.
    const std::size_t porLote = platform::db::kValoresPorLoteDocumento;
    const std::size_t marcas = platform::db::ValoresDoLote(lista.size(), porLote);
    const QString ultimaVenda =
        QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :D where ID_ESTOQUE in (%1) and (ULT_VENDA is "
                       "null or ULT_VENDA < :D)")
            .arg(platform::db::MarcasDoLote(0, marcas, QStringLiteral("E")));
    for (std::size_t inicio = 0; inicio < lista.size(); inicio += porLote) {
        const std::size_t fim = std::min(lista.size(), inicio + porLote);
        executaAposOutraEstacao(
            prep, ultimaVenda,
            [&](Query &q) {
                q.param(QStringLiteral("D")).setDate(emissao);
                platform::db::VinculaLoteCompleto(q, lista, inicio, fim, marcas, QStringLiteral("E"));
            },
            QStringLiteral("Erro na gravação de estoque."));
    }
    auto baixa = baixaCFOP.find(cfopUltima);
    if (baixa == baixaCFOP.end())
        baixa = baixaCFOP.emplace(cfopUltima, shared::TipoBaixaEstoqueCFOP(cfopUltima, g.m_conexao)).first;
    const bool baixaEstoque = baixa->second == QLatin1String("S");
    const QString cfopNatureza = g.m_dados.estado.EditCFOP;
    const QString statusSerial =
        !baixaEstoque && cfopNatureza != QLatin1String("5929") && cfopNatureza != QLatin1String("6929")
            ? QStringLiteral("N")
            : QStringLiteral("V");
    auto &seriais = g.m_dados.CDSNFV_SERIAL;
    for (int i = 0; seriais.active() && i < seriais.recordCount(); ++i) {
        seriais.setRecNo(i + 1);
        executa(
            prep, QStringLiteral("update TB_EST_SERIAL set STATUS = :S where ID_SERIAL = :I"),
            [&](Query &q) {
                q.param(QStringLiteral("S")).setString(statusSerial);
                q.param(QStringLiteral("I")).setInteger(inteiro(seriais, "ID_SERIAL"));
            },
            QStringLiteral("Erro ao atualizar o serial no estoque."), MessageKind::Information);
    }
    auto lote = [&](const char *sql, int idLote, Currency qtd) {
        executaAposOutraEstacao(
            prep, QString::fromLatin1(sql),
            [&](Query &q) {
                q.param(QStringLiteral("Q")).setCurrency(qtd);
                q.param(QStringLiteral("L")).setInteger(idLote);
            },
            QStringLiteral("Erro ao atualizar o lote no estoque."), MessageKind::Information);
    };
    auto &lotes = g.m_dados.cdsLoteNFVenda;
    for (int i = 0; baixaEstoque && lotes.active() && i < lotes.recordCount(); ++i) {
        lotes.setRecNo(i + 1);
        if (valor(lotes, "QTD_ATUALIZAR") != Currency())
            lote("update TB_LOTE set QTD_ATUAL = QTD_ATUAL - :Q where ID_LOTE = :L",
                 inteiro(lotes, "ID_LOTE"), valor(lotes, "QTD_ATUALIZAR"));
    }
    auto &removidos = g.m_dados.cdsLoteExclusao;
    for (int i = 0; removidos.active() && i < removidos.recordCount(); ++i) {
        removidos.setRecNo(i + 1);
        if (valor(removidos, "QTD_ATUALIZAR") != Currency())
            lote("update TB_LOTE set QTD_ATUAL = QTD_ATUAL + :Q where ID_LOTE = :L",
                 inteiro(removidos, "ID_LOTE"), valor(removidos, "QTD_ATUALIZAR"));
    }
}

void TGravacaoNFVenda::Impl::estornaEstoque()
{
    try {
        shared::MovimentaEstoqueNFVenda(id, false, true, QStringLiteral("NFVENDA"), &g.m_conexao, &t, true);
    } catch (const DbError &e) {
        throw FalhaEtapa{QStringLiteral("Erro ao atualizar o estoque."), MessageKind::Error, e.message(),
                         e.isLostConnection()};
    }
}

// A line brought from a fiscal coupon left the stock when the coupon was sold: it takes nothing and is kept
// as a line that moves none ("N"), so that neither the invoice's save, nor its NF-e's authorisation, nor a
// later change or cancellation gives back or takes what the coupon already took. Opened again, such a line
// of an invoice of coupons comes back so marked.
std::set<int> TGravacaoNFVenda::Impl::marcaLinhasDeCupom()
{
    std::set<int> doCupom;
    bool notaDeCupom = false;
    if (!nova) {
        Query q(g.m_conexao, QStringLiteral("select first 1 1 from TB_CUPOM_NFVENDA where ID_NFVENDA = :N"),
                &t);
        q.param(QStringLiteral("N")).setInteger(id);
        q.open();
        notaDeCupom = !q.eof();
    }
    const auto &origem = itens.fieldByName("IMPORTACAO_TIPO");
    const auto &situacao = itens.fieldByName("STATUSGRAVACAO");
    const auto &estBx = itens.fieldByName("EST_BX");
    for (const auto &[recNo, idItem] : novosIds) {
        itens.setRecNo(recNo);
        const bool cupom = !origem.isNull() && texto(origem).trimmed() == QLatin1String("0");
        const bool cupomGravado = notaDeCupom && texto(situacao) != QLatin1String("I") &&
                                  texto(estBx).trimmed() == QLatin1String("N");
        if (cupom || cupomGravado)
            doCupom.insert(idItem);
    }
    for (const int idItem : doCupom)
        executa(
            prep, QStringLiteral("update TB_NFV_ITEM set EST_BX = 'N' where ID_NFVITEM = :I"),
            [&](Query &q) { q.param(QStringLiteral("I")).setInteger(idItem); },
            QStringLiteral("Erro ao atualizar o estoque."));
    return doCupom;
}

// The lines take their stock under the product rows' locks, in the save's transaction: a line whose stock
// would end below zero (negative stock not allowed) refuses the whole invoice, another station's sale of
// the same product having taken it since the checks. Nothing of the invoice stays, no line marked as
// written off.
void TGravacaoNFVenda::Impl::baixaEstoque(const std::set<int> &doCupom)
{
    etapa(TEtapaGravacaoNFVenda::Estoque);
    std::vector<shared::TEstoqueRecusado> recusados;
    try {
        recusados = shared::MovimentaEstoqueNFVenda(id, true, false, QStringLiteral("NFVENDA"), &g.m_conexao,
                                                    &t, true, std::nullopt, doCupom);
    } catch (const DbError &e) {
        // A stock row another station still holds after the wait: told what it waited for, as every wait
        // of a save is, so that it can press again.
        QString estacao;
        if (!e.isLostConnection() && shared::EsperaTravaEsgotada(g.m_conexao, e, &estacao)) {
            const int espera = t.options().lockTimeout;
            throw FalhaEtapa{shared::MensagemEmUsoOutraEstacao(
                                 QStringLiteral("O estoque dos produtos da nota"),
                                 espera > 0 ? espera : shared::EsperaTravaSegundos(), estacao),
                             MessageKind::Warning, e.message()};
        }
        throw FalhaEtapa{QStringLiteral("Erro ao atualizar o estoque."), MessageKind::Error, e.message(),
                         e.isLostConnection()};
    }
    if (recusados.empty())
        return;
    const shared::TEstoqueRecusado &r = recusados.front();
    QString descricao;
    for (int i = 0; i < itens.recordCount() && descricao.isEmpty(); ++i) {
        itens.setRecNo(i + 1);
        if (inteiro(itens, "ID_IDENTIFICADOR") == r.idIdentificador)
            descricao = texto(itens, "DESCRICAO");
    }
    throw FalhaEtapa{MensagemEstoqueInsuficiente(r.idIdentificador, descricao, r.saldo),
                     MessageKind::Information, QString()};
}

QString MensagemEstoqueInsuficiente(int idIdentificador, const QString &descricao, Currency saldo)
{
    return QStringLiteral("Não há quantidade suficiente em estoque.\r%1 - %2\rQuantidade em estoque: %3")
        .arg(idIdentificador)
        .arg(descricao.trimmed())
        .arg(platform::FormatFloat(QStringLiteral("###,###,##0.0000"), saldo));
}

} // namespace tavil::backoffice::sale_save
